#include <gtest/gtest.h>

#include <cwchar>
#include <string>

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
    TEXTMETRICW tm{};
    EXPECT_TRUE(GetTextMetricsW(dc, &tm));
    return tm;
}

TEST(TextMetrics, NegativeHeightIsTheEmAndPositiveTheCell)
{
    Canvas c(10, 10);
    for (LONG h : {8, 11, 12, 16, 24, 40}) {
        {
            Selected f(c.dc, MakeFont(L"DejaVu Sans", -h));
            const TEXTMETRICW tm = Metrics(c.dc);
            EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << h;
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
    const UINT size = GetOutlineTextMetricsW(c.dc, 0, nullptr);
    ASSERT_GT(size, sizeof(OUTLINETEXTMETRICW));
    std::vector<std::uint8_t> buffer(size);
    auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
    ASSERT_EQ(GetOutlineTextMetricsW(c.dc, size, otm), size);
    EXPECT_GT(otm->otmAscent, 0);
    EXPECT_LT(otm->otmDescent, 0);
    EXPECT_LT(otm->otmMacDescent, 0);
    EXPECT_GT(otm->otmEMSquare, 0u);
    EXPECT_EQ(otm->otmTextMetrics.tmHeight, Metrics(c.dc).tmHeight);
    EXPECT_LE(otm->otmAscent - otm->otmDescent, otm->otmTextMetrics.tmHeight + 1);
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
        ASSERT_TRUE(GetTextExtentPoint32W(c.dc, L"", 0, &empty));
        EXPECT_EQ(empty.cx, 0);
        EXPECT_EQ(empty.cy, Metrics(c.dc).tmHeight);
        // The fit count and the running extents agree with the whole extent.
        int fit = 0;
        std::vector<INT> dx(text.size());
        SIZE total{};
        ASSERT_TRUE(GetTextExtentExPointW(c.dc, text.c_str(), static_cast<int>(text.size()), small.cx / 2, &fit,
                                          dx.data(), &total));
        EXPECT_EQ(total.cx, small.cx);
        EXPECT_EQ(dx.back(), small.cx);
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
    EXPECT_GT(large.cx, small.cx * 3 / 2);
    EXPECT_GT(large.cy, small.cy);
    EXPECT_GT(bold.cx, small.cx);
}

TEST(TextMetrics, MissingFacesResolveToInstalledOnes)
{
    Canvas c(10, 10);
    for (const wchar_t* face : {L"Tahoma", L"MS Sans Serif", L"Wingdings", L"Webdings", L""}) {
        Selected f(c.dc, MakeFont(face, -13));
        const TEXTMETRICW tm = Metrics(c.dc);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 13) << face;
        SIZE s{};
        GetTextExtentPoint32W(c.dc, L"Ab", 2, &s);
        EXPECT_GT(s.cx, 0) << face;
        wchar_t name[LF_FACESIZE];
        GetTextFaceW(c.dc, LF_FACESIZE, name);
        if (*face) {
            EXPECT_STREQ(name, face);
        }
    }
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
    EXPECT_EQ(s, (SIZE{36, 20}));
    SetTextCharacterExtra(c.dc, 2);
    GetTextExtentPoint32W(c.dc, L"abc", 3, &s);
    EXPECT_EQ(s.cx, 42);
}

}  // namespace
