/*
 * Converts between wide strings and owned BSTRs; a text taken from the host is copied before it is
 * freed, and the caller's pointer is nulled so that it cannot be freed twice.
 */
#include "module/site/HostText.h"

#include "module/typelib/RecordTexts.h"

CComBSTR HostText(const std::wstring& text)
{
    CComBSTR out;
    out.Attach(NewRecordText(text));
    return out;
}

CComBSTR HostText(const wchar_t* text) { return text ? HostText(std::wstring(text)) : CComBSTR(); }

std::wstring TakeHostText(BSTR& text)
{
    std::wstring out = platform::WideFromBstr(text);
    SysFreeString(text);
    text = nullptr;
    return out;
}
