// Fonts for tests that want exact text numbers: the text layer's synthetic face as a LOGFONTW, and the
// extent of a text in a font. Header-only; the binary links the platform.
#pragma once

#include <cwchar>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/text/realized_font.h"
#include "platform/window/window_dc.h"

namespace vexa::test {

// The synthetic face at a character height of that many pixels.
inline LOGFONTW SyntheticLogFont(int pixels)
{
    LOGFONTW f{};
    f.lfHeight = -pixels;
    std::wcsncpy(f.lfFaceName, platform::text::kSyntheticFaceName, LF_FACESIZE - 1);
    return f;
}

// The extent of a text in a font, measured on the screen's DC as the controls measure.
inline SIZE TextExtent(const LOGFONTW& font, std::wstring_view text)
{
    const HDC dc = GetDC(nullptr);
    const HFONT handle = CreateFontIndirectW(&font);
    const HGDIOBJ previous = SelectObject(dc, handle);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    DeleteObject(handle);
    ReleaseDC(nullptr, dc);
    return size;
}

}  // namespace vexa::test
