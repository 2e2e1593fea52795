/*
 * Checks the box around the pixels that a text really inks, as opposed to the space it advances
 * over. A synthetic face with known boxes gives exact numbers; a real face is checked by its
 * relation to the text extent. Each test must select a font with Use before it measures.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "platform/text/realized_font.h"
#include "tools/SupportUtilities.h"

namespace {

class InkExtents : public ::testing::Test {
protected:
    // A negative height asks for the em size and not the cell height. The zeroed structure keeps
    // the face name terminated, since at most LF_FACESIZE - 1 characters are copied.
    void Use(const wchar_t* face, LONG height)
    {
        LOGFONTW lf{};
        lf.lfHeight = height;
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        font_ = CreateFontIndirectW(&lf);
        old_ = SelectObject(dc_, font_);
    }
    void TearDown() override
    {
        // A font can't be deleted properly while it is selected, so the old one goes back first.
        SelectObject(dc_, old_);
        DeleteObject(font_);
        DeleteDC(dc_);
    }
    RECT Ink(const wchar_t* text) { return MeasureTextInkExtents(dc_, text, static_cast<int>(std::wcslen(text))); }

    HDC dc_ = CreateCompatibleDC(nullptr);
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

TEST_F(InkExtents, SyntheticFaceGivesTheExactBox)
{
    // em 20: ascent 16, boxes 14 high standing on the baseline, one pixel in from each 12-pixel cell.
    Use(platform::text::kSyntheticFaceName, -20);
    // The cells start at 0 and 12, so the boxes span 1..11 and 13..23. Vertically they run from 16
    // - 14 = 2 to 16.
    EXPECT_EQ(Ink(L"ab"), (RECT{1, 2, 23, 16}));
    EXPECT_EQ(Ink(L" b"), (RECT{13, 2, 23, 16}));
    EXPECT_EQ(Ink(L"a   "), (RECT{1, 2, 11, 16})) << "trailing spaces end the box at the last ink";
    EXPECT_EQ(Ink(L"   "), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(Ink(L""), (RECT{0, 0, 0, 0}));
}

TEST_F(InkExtents, RealGlyphsStayInsideTheExtent)
{
    Use(L"DejaVu Sans", -16);
    const RECT digits = Ink(L"0123456789");
    SIZE extent{};
    GetTextExtentPoint32W(dc_, L"0123456789", 10, &extent);
    EXPECT_GE(digits.left, 0);
    EXPECT_GT(digits.right, digits.left);
    EXPECT_LE(digits.right, extent.cx);
    EXPECT_GE(digits.top, 0);
    EXPECT_LE(digits.bottom, extent.cy);
    // A descender reaches lower than the digits; trailing spaces do not widen the box.
    EXPECT_GT(Ink(L"gjpq").bottom, digits.bottom);
    EXPECT_EQ(Ink(L"0123456789  "), digits);
}

}  // namespace
