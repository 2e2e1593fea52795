/*
 * Tells a wrapping edit field where combined symbols may break, by testing characters for '+', '-'
 * and ','.
 */
#include "popups/edit/AppearancePolicies.h"

#include <algorithm>

namespace {

bool IsDelimiterAt(const wchar_t* text, int position, int length)
{
    if (!text || position < 0 || position >= length)
        return false;
    const wchar_t c = text[position];
    return c == L'+' || c == L'-' || c == L',';
}

}  // namespace

int CALLBACK CSymbolAppearancePolicyImpl::WordBreakProc(LPWSTR text, int current, int length, int code)
{
    switch (code) {
    case WB_ISDELIMITER:
        return IsDelimiterAt(text, current, length);
    case WB_LEFT:
        // current may stand behind the last character: for "A+B" and 3 the search passes 'B' and
        // returns 1.
        for (int i = std::min(current, length); i > 0; --i)
            if (IsDelimiterAt(text, i, length))
                return i;
        return 0;
    default:
        return current;
    }
}
