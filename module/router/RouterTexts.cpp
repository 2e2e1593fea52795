/*
 * Answers texts by resource id, each accessor holding its RouterText in a function-local static
 * built on the first call, so the returned references outlive the caller. Get turns a loading
 * exception into the fallback. The grid font face is asked for anew on each call and returned by
 * value.
 */
#include "module/router/RouterTexts.h"

#include <exception>

#include "resources/library/Fonts.h"
#include "resources/library/ResourceLibraryRegistry.h"

const std::wstring& RouterText::Get()
{
    if (!loaded_) {
        try {
            // A throw skips the assignment and leaves loaded_ empty, which is what makes the next
            // Get try again.
            loaded_ = LoadResString(id_);
        } catch (const std::exception&) {
            return fallback_;
        }
    }
    return *loaded_;
}

const std::wstring& GetNoEnablementsText()
{
    static RouterText text(101, L"");
    return text.Get();
}

const std::wstring& GetViewOnlyRefusalTitle()
{
    static RouterText text(8101, L"Order not sent");
    return text.Get();
}

const std::wstring& GetViewOnlyRefusalMessage()
{
    static RouterText text(8102,
                           L"The current account is view-only. Orders cannot be placed, changed or cancelled for it.");
    return text.Get();
}

const std::wstring& GetInvalidRequestMessage()
{
    static RouterText text(8103, L"The order has no valid price or quantity.");
    return text.Get();
}

std::wstring GetGridFontFaceOrDefault()
{
    try {
        return GetGridFontFace();
    } catch (const std::exception&) {
        return GetArialFontFace();
    }
}
