/*
 * Checks the numbers that text calls report for a selected font: cell heights, ascents, extents,
 * face names and the font file a requested face resolves to. The measuring tests put a font on a
 * small canvas's DC through a Selected object and read the figures back, so the DC's current font
 * is the state they all depend on. The file lookup needs no DC and asks the resolver directly. The
 * expected figures hold for the installed font files, so a different file for a face can change
 * them.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "platform/core/text.h"
#include "platform/text/font_catalog.h"
#include "platform/text/fonts.h"
#include "platform/text/realized_font.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/platform/text/font_helpers.h"

using vexa::test::Canvas;

namespace {

using Selected = vexa::test::SelectedFont;
using vexa::test::MakeFont;

TEXTMETRICW Metrics(HDC dc)
{
    // A failed call is recorded but does not stop the test, because the fatal ASSERT macros cannot
    // be used in a function that returns a value. The caller then compares against a zeroed
    // record.
    TEXTMETRICW tm{};
    EXPECT_TRUE(GetTextMetricsW(dc, &tm));
    return tm;
}

TEST(TextMetrics, NegativeHeightIsTheEmAndPositiveTheCell)
{
    Canvas c(10, 10);
    // The two inner blocks end the first Selected before the second is built on the same DC.
    for (LONG h : {8, 11, 12, 16, 24, 40}) {
        {
            Selected f(c.dc, MakeFont(L"DejaVu Sans", -h));
            const TEXTMETRICW tm = Metrics(c.dc);
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << h;
            // The em is the cell without its internal leading: with h = 16, a cell of 19 must
            // report a leading of 3.
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h) << h;
            EXPECT_GT(tm.tmHeight, h) << "a cell is taller than its em";
        }
        {
            Selected f(c.dc, MakeFont(L"DejaVu Sans", h));
            const TEXTMETRICW tm = Metrics(c.dc);
            EXPECT_EQ(tm.tmHeight, h) << h;
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        }
    }
}

TEST(TextMetrics, OutlineMetricsCarryWindowsSigns)
{
    Canvas c(10, 10);
    Selected f(c.dc, MakeFont(L"DejaVu Sans", -20));
    // A null buffer asks for the size only. The answer exceeds the structure because the name
    // strings follow it in the same block.
    const UINT size = GetOutlineTextMetricsW(c.dc, 0, nullptr);
    ASSERT_GT(size, sizeof(OUTLINETEXTMETRICW));
    std::vector<std::uint8_t> buffer(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    ASSERT_EQ(GetOutlineTextMetricsW(c.dc, size, otm), size);
    EXPECT_GT(otm->otmAscent, 0);
    // The outline record measures the descent upwards from the baseline, so it is negative here,
    // while tmDescent in the text metrics is a positive distance.
    EXPECT_LT(otm->otmDescent, 0);
    EXPECT_LT(otm->otmMacDescent, 0);
    EXPECT_GT(otm->otmEMSquare, 0u);
    EXPECT_EQ(otm->otmTextMetrics.tmHeight, Metrics(c.dc).tmHeight);
    EXPECT_LE(otm->otmAscent - otm->otmDescent, otm->otmTextMetrics.tmHeight + 1);
    // otmpFaceName holds a byte offset from the start of the record, not an address, so it is
    // added to the byte pointer before the cast.
    const auto* face = reinterpret_cast<const wchar_t*>(buffer.data() + otm->otmpFaceName);
    EXPECT_STREQ(face, L"DejaVu Sans");
    // A short buffer receives the record's head only.
    OUTLINETEXTMETRICW head{};
    EXPECT_EQ(GetOutlineTextMetricsW(c.dc, sizeof head, &head), sizeof head);
    EXPECT_EQ(head.otmAscent, otm->otmAscent);
}

TEST(TextMetrics, ExtentsFollowSizeWeightAndTheFitCount)
{
    Canvas c(10, 10);
    const std::wstring text = L"Order 12345";
    SIZE small{}, large{}, bold{};
    {
        Selected f(c.dc, MakeFont(L"DejaVu Sans", -12));
        ASSERT_TRUE(GetTextExtentPoint32W(c.dc, text.c_str(), static_cast<int>(text.size()), &small));
        SIZE empty{};
        // An empty string has no width but keeps the line height, which layout code needs for
        // blank lines.
        ASSERT_TRUE(GetTextExtentPoint32W(c.dc, L"", 0, &empty));
        EXPECT_EQ(empty.cx, 0);
        EXPECT_EQ(empty.cy, Metrics(c.dc).tmHeight);
        // The fit count and the running extents agree with the whole extent.
        int fit = 0;
        std::vector<INT> dx(text.size());
        SIZE total{};
        // Half the width is the limit. If fit is 5, dx[4] is the last running extent within it and
        // dx[5] the first beyond it; dx[fit] stays in range because the whole text is wider than
        // its half.
        ASSERT_TRUE(GetTextExtentExPointW(c.dc, text.c_str(), static_cast<int>(text.size()), small.cx / 2, &fit,
                                          dx.data(), &total));
        EXPECT_EQ(total.cx, small.cx);
        EXPECT_EQ(dx.back(), small.cx);
        // Fatal, since fit - 1 is used as an index next.
        ASSERT_GT(fit, 0);
        EXPECT_LE(dx[static_cast<size_t>(fit - 1)], small.cx / 2);
        EXPECT_GT(dx[static_cast<size_t>(fit)], small.cx / 2);
    }
    {
        Selected f(c.dc, MakeFont(L"DejaVu Sans", -24));
        GetTextExtentPoint32W(c.dc, text.c_str(), static_cast<int>(text.size()), &large);
    }
    {
        Selected f(c.dc, MakeFont(L"DejaVu Sans", -12, FW_BOLD));
        GetTextExtentPoint32W(c.dc, text.c_str(), static_cast<int>(text.size()), &bold);
    }
    // Twice the em should give about twice the width; the bound of one and a half leaves room for
    // advances rounded to whole pixels.
    EXPECT_GT(large.cx, small.cx * 3 / 2);
    EXPECT_GT(large.cy, small.cy);
    EXPECT_GT(bold.cx, small.cx);
}

TEST(TextMetrics, WindowsFacesResolveToTheirMetricCompatibleFiles)
{
    struct Case {
        const wchar_t* face;
        LONG weight;
        BYTE pitch;
        const char* file;
    } cases[] = {
        {L"Tahoma", FW_NORMAL, 0, "tahoma.ttf"},
        {L"Tahoma", FW_BOLD, 0, "tahomabd.ttf"},
        {L"MS Sans Serif", FW_NORMAL, 0, "ms_sans_serif.ttf"},
        {L"Webdings", FW_NORMAL, 0, "webdings.ttf"},
        {L"Wingdings", FW_NORMAL, 0, "wingding.ttf"},
        {L"Marlett", FW_NORMAL, 0, "marlett.ttf"},
        {L"Symbol", FW_NORMAL, 0, "symbol.ttf"},
        {L"Arial", FW_NORMAL, 0, "LiberationSans-Regular.ttf"},
        {L"arial", FW_BOLD, 0, "LiberationSans-Bold.ttf"},  // face names ignore case
        {L"Times New Roman", FW_NORMAL, 0, "LiberationSerif-Regular.ttf"},
        {L"Courier New", FW_NORMAL, FIXED_PITCH, "LiberationMono-Regular.ttf"},
        // Anything else falls back to DejaVu, monospaced for a fixed pitch.
        {L"No Such Face", FW_NORMAL, 0, "DejaVuSans.ttf"},
        {L"", FW_NORMAL, 0, "DejaVuSans.ttf"},
        {L"No Such Face", FW_NORMAL, FIXED_PITCH, "DejaVuSansMono.ttf"},
    };
    for (const Case& c : cases) {
        LOGFONTW lf{};
        lf.lfHeight = -13;
        lf.lfWeight = c.weight;
        lf.lfPitchAndFamily = c.pitch;
        // The record was zeroed, so copying at most LF_FACESIZE - 1 characters leaves a
        // terminating null.
        std::wcsncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
        const std::string file = platform::text::ResolveFace(lf).file;
        // Only the name after the last slash is compared, so the font directory does not matter.
        // Without a slash, npos + 1 wraps to 0 and the whole string is kept.
        EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file) << platform::Utf8FromWide(c.face);
    }
}

TEST(TextMetrics, ScalableFacesKeepTheEmRuleAndAnswerTheirFaceName)
{
    Canvas c(10, 10);
    for (const wchar_t* face : {L"Tahoma", L"Arial", L"Times New Roman", L"Courier New", L"Wingdings"}) {
        Selected f(c.dc, MakeFont(face, -13));
        const TEXTMETRICW tm = Metrics(c.dc);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 13) << platform::Utf8FromWide(face);
        wchar_t name[LF_FACESIZE];
        GetTextFaceW(c.dc, LF_FACESIZE, name);
        // The DC answers the name that was asked for, even where another family's file stands in,
        // as Liberation Sans does for Arial.
        EXPECT_STREQ(name, face);
    }
}

TEST(TextMetrics, TheBitmapFaceTakesItsNearestStrike)
{
    // MS Sans Serif has strikes of 13, 16 and 20 pixels; 8 points (an em of 11 pixels) take the first,
    // as Windows' raster face does, and its characters average 6 pixels over the alphabet.
    Canvas c(10, 10);
    // The sign picks the measure: -13 asks for an em and gets the cell of 16, 13 asks for a cell
    // and gets 13. A cell of 17 takes the nearer 16, and -40 stops at the largest strike, as the
    // bitmaps are not scaled up.
    struct Case {
        LONG height;
        LONG cell;
    } cases[] = {{-11, 13}, {-8, 13}, {-13, 16}, {-16, 20}, {-40, 20}, {13, 13}, {17, 16}, {0, 16}};
    for (const Case& k : cases) {
        Selected f(c.dc, MakeFont(L"MS Sans Serif", k.height));
        const TEXTMETRICW tm = Metrics(c.dc);
        EXPECT_EQ(tm.tmHeight, k.cell) << k.height;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << k.height;
    }
    Selected f(c.dc, MakeFont(L"MS Sans Serif", -11));
    SIZE letters{};
    GetTextExtentPoint32W(c.dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    // The average over 52 letters, rounded to the nearest pixel: a width of 312 gives 12, then 13
    // / 2 = 6. Widths from 286 to 337 pass.
    EXPECT_EQ((letters.cx / 26 + 1) / 2, 6);
    EXPECT_EQ(letters.cy, 13);
}

TEST(TextMetrics, SyntheticFaceGivesExactNumbers)
{
    Canvas c(10, 10);
    Selected f(c.dc, MakeFont(platform::text::kSyntheticFaceName, -20));
    const TEXTMETRICW tm = Metrics(c.dc);
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent, 16);
    EXPECT_EQ(tm.tmDescent, 4);
    EXPECT_EQ(tm.tmAveCharWidth, 12);
    SIZE s{};
    GetTextExtentPoint32W(c.dc, L"abc", 3, &s);
    // Three advances of 12 make 36.
    EXPECT_EQ(s, (SIZE{36, 20}));
    // The extra is added after every character, the last included: 36 + 3 * 2 = 42.
    SetTextCharacterExtra(c.dc, 2);
    GetTextExtentPoint32W(c.dc, L"abc", 3, &s);
    EXPECT_EQ(s.cx, 42);
}

}  // namespace
