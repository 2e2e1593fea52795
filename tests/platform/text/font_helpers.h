// Fonts for the text tests: a LOGFONTW by face and height, and a font selected into a DC for a scope.
#pragma once

#include <cwchar>

#include "platform/gdi/gdi.h"

namespace vexa::test {

inline HFONT MakeFont(const wchar_t* face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0, BYTE underline = 0,
                      BYTE charSet = DEFAULT_CHARSET)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfCharSet = charSet;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

// Selects a font into a DC for the scope and deletes it afterwards.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font) : dc_(dc), font_(font), old_(SelectObject(dc, font)) {}
    ~SelectedFont()
    {
        SelectObject(dc_, old_);
        DeleteObject(font_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;
    HFONT Font() const { return font_; }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
};

}  // namespace vexa::test
