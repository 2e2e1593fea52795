/*
 * Draws text into small in-memory canvases and checks the pixels and the measurements against each
 * other. Most tests select a font through TextCanvas, draw with TextOutW, ExtTextOutW or
 * DrawTextW, and compare the box of non-white pixels with the extents and metrics reported for the
 * same DC. Others read the counters of the font layer to see that faces, realised fonts and glyphs
 * are reused. Expected positions are mostly computed from measured sizes rather than written as
 * pixels, but the fonts named must be installed with suitable glyphs.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/text/fonts.h"
#include "platform/text/realized_font.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/platform/text/font_helpers.h"

using vexa::test::Canvas;

namespace {

// The colour that counts as "no ink". Tests that draw without calling Fill first rely on a new
// canvas being white.
constexpr COLORREF kWhite = RGB(255, 255, 255);

using vexa::test::MakeFont;

// A canvas with one font selected for its whole life. The font is made before the constructor body
// runs, and the destructor undoes the selection while the base class still holds the DC.
struct TextCanvas : Canvas {
    TextCanvas(const wchar_t* face, LONG height, int w = 200, int h = 60, BYTE underline = 0)
        : Canvas(w, h), font(MakeFont(face, height, FW_NORMAL, 0, underline))
    {
        old = SelectObject(dc, font);
        // Leaves the cell behind the glyphs unpainted, so that InkBox finds the glyphs themselves.
        // A test of the background has to switch back to OPAQUE.
        SetBkMode(dc, TRANSPARENT);
    }
    ~TextCanvas()
    {
        // GDI does not delete a font that is still selected into a DC, so the earlier one goes
        // back first.
        SelectObject(dc, old);
        DeleteObject(font);
    }
    SIZE Extent(const std::wstring& s)
    {
        SIZE e{};
        GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &e);
        return e;
    }
    TEXTMETRICW Metrics()
    {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        return tm;
    }
    HFONT font;
    // The font selected before ours: kept only to be put back, not owned.
    HGDIOBJ old;
};

TEST(TextDrawing, InkLiesInsideTheExtentAtEachAlignment)
{
    TextCanvas c(L"DejaVu Sans", -16);
    // No character here hangs below the baseline, which is what lets the ink's bottom be compared
    // exactly with the ascent.
    const std::wstring text = L"Bid 1234";
    const SIZE e = c.Extent(text);
    const TEXTMETRICW tm = c.Metrics();
    // The cell is worked out from the reference point. Right and baseline at (150, 40) ends the
    // cell at x 150 and starts it one ascent above 40. For the centred case the right edge is the
    // left edge plus the full width, so an odd width loses no pixel: a width of 65 runs from 68 to
    // 133.
    struct Case {
        UINT align;
        int x, y;
        RECT cell;  // where the text's cell must be
    } cases[] = {
        {TA_LEFT | TA_TOP, 10, 5, {10, 5, 10 + e.cx, 5 + e.cy}},
        {TA_RIGHT | TA_BASELINE, 150, 40, {150 - e.cx, 40 - tm.tmAscent, 150, 40 + tm.tmDescent}},
        {TA_CENTER | TA_BOTTOM, 100, 50, {100 - e.cx / 2, 50 - e.cy, 100 - e.cx / 2 + e.cx, 50}},
    };
    for (const auto& k : cases) {
        // Clears the previous alignment's ink, which would otherwise widen the box.
        c.Fill(kWhite);
        SetTextAlign(c.dc, k.align);
        ASSERT_TRUE(TextOutW(c.dc, k.x, k.y, text.c_str(), static_cast<int>(text.size())));
        const RECT ink = c.InkBox(kWhite);
        EXPECT_FALSE(IsRectEmpty(&ink)) << k.align;
        EXPECT_GE(ink.left, k.cell.left) << k.align;
        EXPECT_LE(ink.right, k.cell.right) << k.align;
        EXPECT_GE(ink.top, k.cell.top) << k.align;
        EXPECT_LE(ink.bottom, k.cell.bottom) << k.align;
        // The glyphs reach down to the baseline and not far from the left end.
        EXPECT_EQ(ink.bottom, k.cell.top + tm.tmAscent) << k.align;
        EXPECT_LE(ink.left - k.cell.left, 3) << k.align;
    }
}

TEST(TextDrawing, OpaqueBackgroundFillsTheCellAndEtoOpaqueTheRectangle)
{
    TextCanvas c(L"DejaVu Sans", -12);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(0, 0, 255));
    SetTextColor(c.dc, RGB(255, 255, 0));
    const SIZE e = c.Extent(L"ab");
    TextOutW(c.dc, 20, 10, L"ab", 2);
    // Yellow text on blue has no white in it, so the ink box is the whole cell.
    EXPECT_EQ(c.InkBox(kWhite), (RECT{20, 10, 20 + e.cx, 10 + e.cy}));
    // ExtTextOut with ETO_OPAQUE and no text is a fill in the background colour.
    c.Fill(kWhite);
    // Right and bottom are exclusive: the last pixel filled is (8, 11), the one read as a word
    // below.
    const RECT r{5, 6, 9, 12};
    ExtTextOutW(c.dc, 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr);
    EXPECT_EQ(c.InkBox(kWhite), r);
    EXPECT_EQ(c.At(5, 6), RGB(0, 0, 255));
    // The canvas word has blue in its low byte, while a COLORREF has red there, so the same blue
    // is 0x000000FF here and 0x00FF0000 as RGB(0, 0, 255).
    EXPECT_EQ(c.Word(8, 11), 0x000000FFu);
    // Inside the clip only, and the current position of TA_UPDATECP stays where it was.
    c.Fill(kWhite);
    // The clip spans x 7 to 40 and y 0 to 9. Its overlap with the rectangle (5, 6, 9, 12) is (7,
    // 6, 9, 9), the box expected below.
    HRGN clip = CreateRectRgn(7, 0, 40, 9);
    SelectClipRgn(c.dc, clip);
    SetTextAlign(c.dc, TA_UPDATECP);
    MoveToEx(c.dc, 3, 4, nullptr);
    ExtTextOutW(c.dc, 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr);
    SelectClipRgn(c.dc, nullptr);
    SetTextAlign(c.dc, TA_TOP | TA_LEFT);
    DeleteObject(clip);
    EXPECT_EQ(c.InkBox(kWhite), (RECT{7, 6, 9, 9}));
    POINT position{};
    GetCurrentPositionEx(c.dc, &position);
    EXPECT_EQ(position.x, 3);
    EXPECT_EQ(position.y, 4);
}

TEST(TextDrawing, AntialiasedGlyphsBlendAndKeepTheTopByteZero)
{
    TextCanvas c(L"DejaVu Sans", -20);
    SetTextColor(c.dc, RGB(0, 0, 0));
    TextOutW(c.dc, 5, 5, L"Wave", 4);
    bool partial = false, full = false;
    for (DWORD w : c.Words()) {
        EXPECT_EQ(w >> 24, 0u);
        // Black on white gives grey, so one channel is enough: 0 is a fully covered pixel and 1 to
        // 254 a partly covered edge.
        const DWORD g = w & 0xFF;
        partial |= g > 0 && g < 255;
        full |= g == 0;
    }
    EXPECT_TRUE(partial);
    EXPECT_TRUE(full);
}

TEST(TextDrawing, UnderlineLiesBelowTheBaselineAcrossTheText)
{
    TextCanvas c(L"DejaVu Sans", -16, 200, 60, 1);
    SetTextAlign(c.dc, TA_LEFT | TA_BASELINE);
    const SIZE e = c.Extent(L"ace");
    TextOutW(c.dc, 10, 30, L"ace", 3);
    const TEXTMETRICW tm = c.Metrics();
    // Stays -1 if no row qualifies, which fails the check after the loop.
    int underlineRow = -1;
    // Looks only between the baseline and the descent, for a row inked at both the first and the
    // last column of the text. The letters of "ace" have no descenders, so a row like that has to
    // be the underline.
    for (int y = 30; y < 30 + tm.tmDescent; ++y)
        if (c.At(10, y) != kWhite && c.At(10 + e.cx - 1, y) != kWhite)
            underlineRow = y;
    EXPECT_GE(underlineRow, 30);
}

TEST(TextDrawing, StrikeOutCrossesAboveTheBaselineAndItalicSlants)
{
    Canvas c(200, 60);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, TA_LEFT | TA_BASELINE);
    LOGFONTW lf{};
    lf.lfHeight = -20;
    lf.lfStrikeOut = 1;
    std::wcsncpy(lf.lfFaceName, L"DejaVu Sans", LF_FACESIZE - 1);
    HFONT struck = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(c.dc, struck);
    // The space puts the middle column in a gap without glyph ink, and the underscores lie below
    // the baseline, so they cannot be taken for the bar.
    TextOutW(c.dc, 10, 40, L"_ _", 3);
    SIZE e{};
    GetTextExtentPoint32W(c.dc, L"_ _", 3, &e);
    // The gap between the underscores holds only the strike-out bar, above the baseline.
    int barRows = 0;
    for (int y = 0; y < 60; ++y)
        if (c.At(10 + e.cx / 2, y) != kWhite) {
            ++barRows;
            EXPECT_LT(y, 40);
            // The bar must also lie within the font's height of 20 above the baseline at 40, so
            // rows 21 to 39 are accepted.
            EXPECT_GT(y, 40 - 20);
        }
    EXPECT_GE(barRows, 1);
    SelectObject(c.dc, old);
    DeleteObject(struck);

    // An italic "l" leans right: its top ink starts right of its bottom ink.
    lf.lfStrikeOut = 0;
    lf.lfItalic = 1;
    lf.lfHeight = -40;
    HFONT italic = CreateFontIndirectW(&lf);
    Canvas tall(60, 60);
    old = SelectObject(tall.dc, italic);
    SetBkMode(tall.dc, TRANSPARENT);
    TextOutW(tall.dc, 10, 5, L"l", 1);
    // Gives the leftmost inked column of a row, or -1 for a blank row.
    auto firstInk = [&](int y) {
        for (int x = 0; x < 60; ++x)
            if (tall.At(x, y) != kWhite)
                return x;
        return -1;
    };
    const RECT ink = tall.InkBox(kWhite);
    // Both rows lie one inside the edge of the ink. The box's bottom is exclusive, so bottom - 1
    // is the last inked row and bottom - 2 the one above it.
    EXPECT_GT(firstInk(ink.top + 1), firstInk(ink.bottom - 2));
    SelectObject(tall.dc, old);
    DeleteObject(italic);
}

TEST(TextDrawing, RepeatedDrawsNeverRasteriseAgain)
{
    TextCanvas c(L"DejaVu Sans", -12);
    // Reads the description back from the GDI font, so that RealizeFont gives the same shared font
    // the canvas draws with and its counter sees those draws.
    auto font = platform::text::RealizeFont([&] {
        LOGFONTW lf{};
        GetObjectW(c.font, sizeof lf, &lf);
        return lf;
    }());
    // Draws the seven characters once. "5432.10" is made of the same seven in another order, so
    // the later draws need no new glyph.
    TextOutW(c.dc, 0, 0, L"1234.50", 7);
    const std::size_t after = font->RasterisedCount();
    for (int i = 0; i < 5; ++i)
        TextOutW(c.dc, 0, 20, L"5432.10", 7);
    EXPECT_EQ(font->RasterisedCount(), after);
}

TEST(TextDrawing, TheSizesOfAFaceOpenItsFileOnce)
{
    TextCanvas small(L"Tahoma", -11);
    // Asking for metrics makes sure the face is open before the counter is read; the count covers
    // more than this test, so only its change matters.
    const TEXTMETRICW smallMetrics = small.Metrics();
    const std::size_t opened = platform::text::OpenedFaceCount();
    TextCanvas large(L"Tahoma", -37);
    // A positive height asks for the cell height, so tmHeight is exactly 41. A negative one, as
    // above, asks for the character height without the internal leading.
    TextCanvas cell(L"Tahoma", 41);
    EXPECT_GT(large.Metrics().tmHeight, smallMetrics.tmHeight);
    EXPECT_EQ(cell.Metrics().tmHeight, 41);
    EXPECT_EQ(platform::text::OpenedFaceCount(), opened);
}

TEST(TextDrawing, ThePastDescriptionsKeptAreBoundedAndAFontHeldOutlivesItsPlace)
{
    LOGFONTW lf{};
    std::wcscpy(lf.lfFaceName, L"Tahoma");
    lf.lfHeight = -13;
    // Held for the whole test, so this font stays alive after the cache has dropped it.
    const auto held = platform::text::RealizeFont(lf);
    const TEXTMETRICW metrics = held->Metrics().text;
    const int advance = held->Advance(U'W');
    const std::size_t opened = platform::text::OpenedFaceCount();
    // Ever new descriptions of one face, as an input naming ever new orientations would ask for.
    for (int i = 0; i < static_cast<int>(platform::text::kRealizedFontsKept) + 50; ++i) {
        LOGFONTW other = lf;
        // Orientations from 1 upwards make each description new, and there are 50 more of them
        // than the cache keeps, enough to push out the first one.
        other.lfOrientation = 1 + i;
        platform::text::RealizeFont(other);
        ASSERT_LE(platform::text::RealizedFontCount(), platform::text::kRealizedFontsKept);
    }
    // The new descriptions share the face already open, so no file is opened again.
    EXPECT_EQ(platform::text::OpenedFaceCount(), opened);
    EXPECT_EQ(held->Advance(U'W'), advance);
    const auto again = platform::text::RealizeFont(lf);
    // A different object shows that the old entry had been dropped. The comparison is sound
    // because the held font still occupies its address, so the new one cannot reuse it.
    EXPECT_NE(again, held);
    EXPECT_EQ(again->Metrics().text.tmHeight, metrics.tmHeight);
    EXPECT_EQ(again->Advance(U'W'), held->Advance(U'W'));
    // Now the description is back in the cache, and asking again gives the same object.
    EXPECT_EQ(platform::text::RealizeFont(lf), again);
}

TEST(TextDrawing, SizesSharingAFaceDrawEachAtItsOwnSize)
{
    // Characters a font first draws after a larger size of its face has drawn come out as an equal font
    // (one differing only in its output precision) draws them.
    TextCanvas first(L"Tahoma", -13);
    // Measured before the larger size is used; the second font's "x" is compared with it after
    // that size has drawn.
    const SIZE x = first.Extent(L"x");
    TextCanvas large(L"Tahoma", -31);
    // Shares W and e with "Wage", so a glyph or size carried over from the larger font would show
    // in the next draw.
    TextOutW(large.dc, 0, 0, L"Wide", 4);
    TextOutW(first.dc, 2, 2, L"Wage", 4);
    const SIZE wage = first.Extent(L"Wage");
    EXPECT_LT(wage.cx, large.Extent(L"Wage").cx);

    LOGFONTW lf{};
    GetObjectW(first.font, sizeof lf, &lf);
    // Makes this a different description from the first font's, so that the comparison is not of
    // one realised font with itself.
    lf.lfOutPrecision = OUT_TT_PRECIS;
    // The same size as a default TextCanvas, because the pixel words are compared as a whole.
    Canvas second(200, 60);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(second.dc, font);
    SetBkMode(second.dc, TRANSPARENT);
    TextOutW(second.dc, 2, 2, L"Wage", 4);
    SIZE secondWage{}, secondX{};
    GetTextExtentPoint32W(second.dc, L"Wage", 4, &secondWage);
    GetTextExtentPoint32W(second.dc, L"x", 1, &secondX);
    EXPECT_EQ(secondWage, wage);
    EXPECT_EQ(secondX, x);
    EXPECT_TRUE(second.Words() == first.Words()) << "the two fonts draw the same pixels";
    // Rules out a match between two blank canvases.
    EXPECT_NE(first.InkBox(kWhite), (RECT{0, 0, 0, 0}));
    SelectObject(second.dc, old);
    DeleteObject(font);
}

// Gives the ink box of a text drawn at height -20. Canvas, origin and size are the same in each
// call, so boxes from separate calls can be compared directly.
RECT SymbolInk(const wchar_t* face, const wchar_t* text)
{
    Canvas c(60, 40);
    HFONT font = MakeFont(face, -20, FW_NORMAL, 0, 0, SYMBOL_CHARSET);
    HGDIOBJ old = SelectObject(c.dc, font);
    SetBkMode(c.dc, TRANSPARENT);
    TextOutW(c.dc, 5, 5, text, static_cast<int>(std::wcslen(text)));
    const RECT ink = c.InkBox(kWhite);
    SelectObject(c.dc, old);
    DeleteObject(font);
    return ink;
}

TEST(TextDrawing, SymbolFacesDrawTheirOwnGlyphsAndStandInsForCodesTheyLack)
{
    // The installed Webdings has the triangles of "3" to "6": the left and right ones are taller than
    // wide, the up and down ones wider than tall. Codes and the symbol range U+F0xx draw alike.
    const RECT left = SymbolInk(L"Webdings", L"3");
    const RECT up = SymbolInk(L"Webdings", L"5");
    EXPECT_GT(left.bottom - left.top, left.right - left.left);
    EXPECT_GT(up.right - up.left, up.bottom - up.top);
    // The code of "5" is 0x35, and 0xF000 + 0x35 is U+F035, so both must reach the same triangle.
    EXPECT_EQ(SymbolInk(L"Webdings", L"\xF035"), up);
    // It has no close cross ("r"): the cross of the fallback face stands in, roughly square.
    const RECT cross = SymbolInk(L"Webdings", L"r");
    // The lower bound on the width rejects an empty box or a speck, which would pass the test of
    // squareness below.
    EXPECT_GT(cross.right - cross.left, 6);
    EXPECT_LE(std::abs((cross.right - cross.left) - (cross.bottom - cross.top)), 3);
    // Wingdings draws its own black circle ("l").
    const RECT circle = SymbolInk(L"Wingdings", L"l");
    EXPECT_GT(circle.right - circle.left, 6);
    EXPECT_LE(std::abs((circle.right - circle.left) - (circle.bottom - circle.top)), 2);
}

TEST(DrawText, CalcRectMeasuresLinesAndWidestLine)
{
    TextCanvas c(L"DejaVu Sans", -12);
    const int line = c.Metrics().tmHeight;
    RECT r{10, 10, 300, 10};
    // Both \n and \r\n count as one break, which makes three lines. The call returns their height
    // and sets the rectangle's bottom to its top plus that height.
    EXPECT_EQ(DrawTextW(c.dc, L"one\ntwo two\r\nthree", -1, &r, DT_CALCRECT), 3 * line);
    EXPECT_EQ(r.bottom, 10 + 3 * line);
    EXPECT_EQ(r.right - r.left, c.Extent(L"two two").cx);
    // Word breaking at a width that holds two of the words: "alpha beta" / "gamma delta".
    const std::wstring text = L"alpha beta gamma delta";
    // Two pixels more than the second pair needs: enough for two words on a line, too narrow for
    // three.
    const int width = c.Extent(L"gamma delta").cx + 2;
    r = RECT{0, 0, width, 0};
    const int h = DrawTextW(c.dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h, 2 * line);
    // The right edge shrinks to the widest line and does not keep the width asked for.
    EXPECT_EQ(r.right, c.Extent(L"gamma delta").cx);
    // A word wider than the line stays whole on a line of its own.
    r = RECT{0, 0, 5, 0};
    // At 5 pixels neither word fits, yet the only break is the space between them. The rectangle
    // then grows to the wider word.
    EXPECT_EQ(DrawTextW(c.dc, L"alpha beta", -1, &r, DT_CALCRECT | DT_WORDBREAK), 2 * line);
    EXPECT_EQ(r.right, c.Extent(L"alpha").cx);
    // A single line ignores line breaks.
    r = RECT{0, 0, 500, 0};
    EXPECT_EQ(DrawTextW(c.dc, L"a\nb", -1, &r, DT_CALCRECT | DT_SINGLELINE), line);
    // The line break adds no width of its own: the result is that of "ab".
    EXPECT_EQ(r.right, c.Extent(L"ab").cx);
}

// The ellipsis keeps the longest start of the text that fits with "...", with tabs expanded where they
// stand and a negative character extra too; a text of 100,000 characters is measured once.
TEST(DrawText, TheEllipsisKeepsTheLongestStartThatFitsWithItsDots)
{
    TextCanvas c(L"DejaVu Sans", -12);
    struct Case {
        std::wstring text;
        int width;
        UINT format;
        int extra;
    };
    // Each text is too wide for its rectangle. "too wide" at 2 pixels is the extreme case: not one
    // character fits and even the dots overrun, so the dots alone are expected.
    const Case cases[] = {
        {L"A rather long instrument description", 90, 0, 0},
        {L"ab\tcd\tef\tgh\tij", 120, DT_EXPANDTABS, 0},
        {L"ab\tcd\tef\tgh\tij", 120, DT_EXPANDTABS, 2},
        {L"WWWWWWWWWWWWWWWWWWWW", 100, 0, -3},
        {L"too wide", 2, 0, 0},
        {std::wstring(100000, L'W'), 300, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.text.size() << " characters, format " << k.format << ", extra "
                                        << k.extra);
        SetTextCharacterExtra(c.dc, k.extra);
        const UINT format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | k.format;
        // Measures a text with the same flags in a rectangle so wide that no ellipsis is needed,
        // so tabs and character extra count as they do in the call under test.
        const auto width = [&](const std::wstring& text) {
            RECT r{0, 0, 10000000, 0};
            DrawTextW(c.dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | format);
            return static_cast<int>(r.right);
        };
        // One character at a time from the end; the long text's characters are all alike.
        int expected = 0;
        if (k.text.size() > 100) {
            // The difference between two characters and one is the advance of one, free of
            // anything added once per text.
            const int each = width(L"WW") - width(L"W");
            // Rounds down to whole characters. If the dots and a W were each 12 wide, 300 would
            // leave 288, room for 24. This avoids measuring 100,000 ever shorter strings.
            const int fit = (k.width - width(L"...")) / each;
            expected = width(k.text.substr(0, static_cast<std::size_t>(fit)) + L"...");
        } else {
            std::wstring start = k.text;
            // Drops characters from the end until the rest fits with the dots; it stops at the
            // empty string, which leaves the dots alone.
            while (!start.empty() && width(start + L"...") > k.width)
                start.pop_back();
            expected = width(start + L"...");
        }
        RECT r{0, 0, k.width, 0};
        DrawTextW(c.dc, k.text.c_str(), static_cast<int>(k.text.size()), &r, DT_CALCRECT | format);
        EXPECT_EQ(r.right, expected);
    }
    SetTextCharacterExtra(c.dc, 0);
}

TEST(DrawText, PrefixesEllipsisAndCentring)
{
    TextCanvas c(L"DejaVu Sans", -12);
    RECT r{0, 0, 500, 0};
    // A single & marks the next letter and takes no width, and && stands for one &. With
    // DT_NOPREFIX below, each & is measured as written.
    DrawTextW(c.dc, L"&Save && exit", -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, c.Extent(L"Save & exit").cx);
    r = RECT{0, 0, 500, 0};
    DrawTextW(c.dc, L"&Save && exit", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(r.right, c.Extent(L"&Save && exit").cx);

    // The ellipsis keeps the drawn text inside the rectangle.
    const std::wstring longText = L"A rather long instrument description";
    // Only as wide as "A rather", so the text has to be shortened.
    const RECT box{10, 5, 10 + c.Extent(L"A rather").cx, 30};
    RECT draw = box;
    // DT_NOCLIP matters here: with clipping the ink would stay inside the box even if the text
    // were not shortened.
    DrawTextW(c.dc, longText.c_str(), -1, &draw, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    const RECT ink = c.InkBox(kWhite);
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);

    // Centred both ways on one line.
    c.Fill(kWhite);
    const RECT cell{0, 0, 200, 60};
    draw = cell;
    const SIZE e = c.Extent(L"Mid");
    const int offset = DrawTextW(c.dc, L"Mid", -1, &draw, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const RECT mid = c.InkBox(kWhite);
    EXPECT_GE(mid.left, (200 - e.cx) / 2);
    EXPECT_LE(mid.right, (200 - e.cx) / 2 + e.cx);
    EXPECT_GE(mid.top, (60 - e.cy) / 2);
    EXPECT_LE(mid.bottom, (60 - e.cy) / 2 + e.cy);
    // With DT_VCENTER the return value runs from the rectangle's top to the bottom of the text,
    // not just the text's height: for a height of 14 it is 23 + 14 = 37.
    EXPECT_EQ(offset, (60 - e.cy) / 2 + e.cy);
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip)
{
    TextCanvas c(L"DejaVu Sans", -16);
    // Ten pixels wide, far too narrow for four W's at this size, so the text must overrun unless
    // it is clipped.
    RECT r{10, 10, 20, 40};
    DrawTextW(c.dc, L"WWWW", -1, &r, DT_SINGLELINE);
    const RECT ink = c.InkBox(kWhite);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 20);
    c.Fill(kWhite);
    DrawTextW(c.dc, L"WWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    // The same draw without clipping passes x = 20, which shows that the clip held the first one
    // back and not the text's own width.
    EXPECT_GT(c.InkBox(kWhite).right, 20);
}

}  // namespace
