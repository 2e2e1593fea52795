/*
 * Supplies the font face names for the parts of the user interface and owns the one shared default
 * GUI font. Most names come from string resources through FaceText, while a few are fixed in the
 * code. RecreateDefaultGuiFont has to run before the shared font has a handle.
 */
#include "resources/library/Fonts.h"

#include <algorithm>
#include <cstdint>

#include "resources/library/ResourceLibraryRegistry.h"

namespace {

// The face text of one id, loaded on the first call and kept.
template <std::uint32_t Id>
const std::wstring& FaceText()
{
    // Each Id has its own static, so the getters that share 256 load it once between them.
    // Whatever the first call gets stays until the program ends, so the strings must be loadable
    // by then.
    static const std::wstring face = LoadResString(Id);
    return face;
}

}  // namespace

std::wstring GetMenuFontFace() { return FaceText<251>(); }
std::wstring GetTicketWindowFontFace() { return FaceText<251>(); }
std::wstring GetGridFontFace() { return FaceText<252>(); }
std::wstring GetShellFontFace() { return FaceText<253>(); }
std::wstring GetOrderGridFontFace() { return FaceText<256>(); }
std::wstring GetTabButtonFontFace() { return FaceText<256>(); }
std::wstring GetTabRowFontFace() { return FaceText<256>(); }
std::wstring GetColoredGridFontFace() { return FaceText<256>(); }
std::wstring GetPopupEditFontFace() { return FaceText<256>(); }
std::wstring GetOverlayBoxFontFace() { return FaceText<256>(); }
std::wstring GetOverlayBoxCaptionFontFace() { return FaceText<256>(); }
std::wstring GetDefaultGuiFontFace() { return FaceText<257>(); }
std::wstring GetTahomaFontFace() { return L"Tahoma"; }
std::wstring GetArialFontFace() { return L"Arial"; }
std::wstring GetWingdingsFontFace() { return L"Wingdings"; }
std::wstring GetWebdingsFontFace() { return L"Webdings"; }

void SetLogFontFaceName(LOGFONTW& font, const std::wstring& face)
{
    // LF_FACESIZE counts the terminator, so at most 31 of its 32 characters are copied and a
    // longer name is cut.
    const std::size_t n = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.data(), n, font.lfFaceName);
    font.lfFaceName[n] = L'\0';
}

CFont& GetDefaultGuiFont()
{
    // Allocated once and never deleted, so no destructor runs at exit and the reference stays
    // valid throughout.
    static CFont* const font = new CFont;
    return *font;
}

bool RecreateDefaultGuiFont()
{
    LOGFONTW logfont{};
    SetLogFontFaceName(logfont, GetDefaultGuiFontFace());
    // A negative height asks for a character height of 11 units, without the internal leading.
    logfont.lfHeight = -11;
    logfont.lfWeight = FW_NORMAL;
    CFont& font = GetDefaultGuiFont();
    // The old handle must go before Attach, which expects an empty object. Anything still holding
    // that handle needs the new one; if creation fails, the shared font is left without a handle
    // and the answer is false.
    if (font.GetSafeHandle())
        font.DeleteObject();
    return font.Attach(CreateFontIndirectW(&logfont)) != FALSE;
}
