// The font fitter: its tables from measured parts, the lookups of the layout, the ranges at their ends
// and the tables before anything was measured.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/window/desktop.h"
#include "shell/ZPositionMgr.h"

namespace {

// A part whose preferred size at each point size (96 dpi) is given; other sizes measure (0, 0).
class SizedPart : public IZWnd {
public:
    std::map<unsigned int, SIZE> sizes;
    int asked = 0;

    SIZE GetPreferredSize(const LOGFONTW* font) override
    {
        ++asked;
        const auto found = sizes.find(static_cast<unsigned int>(MulDiv(-font->lfHeight, 72, 96)));
        return found == sizes.end() ? SIZE{0, 0} : found->second;
    }
    void SetFont(const LOGFONTW&) override {}
    void Move(const RECT&) override {}
};

LOGFONTW FontOf(unsigned int points)
{
    LOGFONTW font{};
    font.lfHeight = -MulDiv(static_cast<int>(points), 96, 72);
    return font;
}

class ZPositionMgrTest : public ::testing::Test {
protected:
    // Widths for the sizes from 8 on, each part 20 high at every size.
    void Widths(SizedPart& part, const std::vector<LONG>& widths, unsigned int from = 8)
    {
        for (std::size_t i = 0; i < widths.size(); ++i)
            part.sizes[from + static_cast<unsigned int>(i)] = SIZE{widths[i], 20};
    }
    void Init(unsigned int minSize, unsigned int maxSize)
    {
        fitter.RegisterControl(eLadderCtrl, &ladder);
        fitter.RegisterControl(eTabRowCtrl, &tabs);
        fitter.Init(FontOf(minSize), nullptr, minSize, maxSize, nullptr);
    }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    SizedPart ladder;
    SizedPart tabs;
    ZPositionMgr fitter;
};

TEST_F(ZPositionMgrTest, RunsOfEqualWidthsAreSpreadAndTheLastEntryIsScaled)
{
    Widths(ladder, {100, 100, 100, 130, 150});
    Widths(tabs, {1000, 1000, 1000, 1000, 1000});  // the tab row never limits the width
    Init(8, 12);
    EXPECT_EQ(fitter.GetWidthTable(), (std::vector<unsigned int>{100, 110, 120, 130, 180}));
    EXPECT_EQ(fitter.GetHeightTables().at(eLadderCtrl), (std::vector<unsigned int>{20, 20, 20, 20, 20}));
    EXPECT_EQ(fitter.GetHeightTables().at(eCancelPanelCtrl), (std::vector<unsigned int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(ladder.asked, 5);

    // The first entry is never tested; a width as large as every entry takes the largest size.
    for (const auto& [width, size] : std::vector<std::pair<unsigned int, unsigned int>>{
             {10, 8}, {109, 8}, {110, 9}, {125, 10}, {179, 11}, {180, 12}, {100000, 12}})
        EXPECT_EQ(fitter.FindFontSizeForWidth(width), size) << width;

    // Above the range the queries read the entry below maxSize; the size limits read the last one.
    EXPECT_EQ(fitter.GetWidthForFont(FontOf(20), false), 130u);
    EXPECT_EQ(fitter.GetWidthForFont(FontOf(4), false), 100u);
    SIZE low{}, high{};
    fitter.GetMinMaxSizeForFont(low, high, FontOf(20));
    EXPECT_EQ(low.cx, 180);
    EXPECT_EQ(high.cx, 216);
    EXPECT_EQ(low.cy, 40);
    fitter.GetMinMaxSizeForFont(low, high, FontOf(9));
    EXPECT_EQ(low.cx, 110);
    EXPECT_EQ(high.cx, 119);
    fitter.GetMinMaxSize(low, high);
    EXPECT_EQ(low.cx, 100);
    EXPECT_EQ(high.cx, 216);
    EXPECT_EQ(fitter.GetControlHeightForWidth(125, eLadderCtrl), 20u);
    EXPECT_EQ(fitter.GetControlHeightForWidth(0, eLadderCtrl), 0u);
}

TEST_F(ZPositionMgrTest, ARemeasuringQueryLeavesTheTables)
{
    Widths(ladder, {100, 100, 100, 130, 150});
    Init(8, 12);
    Widths(ladder, {200, 210, 220, 230, 240});
    EXPECT_EQ(fitter.GetWidthForFont(FontOf(9), true), 210u);
    EXPECT_EQ(fitter.GetWidthForFont(FontOf(9), false), 110u);
    fitter.SetFont(FontOf(9));  // the shell sets its parts' fonts itself
    EXPECT_EQ(fitter.GetWidthTable().front(), 100u);
    fitter.Refit(FontOf(9));
    EXPECT_EQ(fitter.GetWidthTable().front(), 200u);
}

TEST_F(ZPositionMgrTest, ANarrowerWidthAfterARunSpreadsItDownward)
{
    Widths(ladder, {100, 100, 100, 40, 50});
    Init(8, 12);
    EXPECT_EQ(fitter.GetWidthTable(), (std::vector<unsigned int>{100, 80, 60, 40, 60}));
    EXPECT_EQ(fitter.FindFontSizeForWidth(1000), 12u);
}

TEST_F(ZPositionMgrTest, RangesAtTheirEndsStayInsideTheTables)
{
    struct Case {
        unsigned int minSize, maxSize;
    };
    for (const Case c : {Case{10, 10}, Case{10, 11}, Case{12, 10}}) {
        ZPositionMgr fitter;
        SizedPart part;
        Widths(part, {60, 70, 80, 90, 100});
        fitter.RegisterControl(eLadderCtrl, &part);
        fitter.Init(FontOf(10), nullptr, c.minSize, c.maxSize, nullptr);
        const std::size_t entries = c.minSize <= c.maxSize ? c.maxSize - c.minSize + 1 : 0;
        EXPECT_EQ(fitter.GetWidthTable().size(), entries);
        for (unsigned int points : {1u, 10u, 11u, 40u}) {
            const LOGFONTW font = FontOf(points);
            fitter.GetWidthForFont(font, false);
            fitter.GetControlHeight(font, eLadderCtrl, false);
            SIZE low{}, high{};
            fitter.GetMinMaxSizeForFont(low, high, font);
        }
        EXPECT_GE(fitter.FindFontSizeForWidth(1000), std::min(c.minSize, c.maxSize));
        EXPECT_EQ(fitter.FindFontSizeForHeight(1000), c.minSize);
        EXPECT_FALSE(fitter.IsValid());
    }
}

TEST_F(ZPositionMgrTest, TablesNotMeasuredAnswerZero)
{
    EXPECT_FALSE(fitter.IsValid());
    EXPECT_EQ(fitter.GetWidthForFont(FontOf(10), false), 0u);
    EXPECT_EQ(fitter.GetControlHeight(FontOf(10), eLadderCtrl, false), 0u);
    EXPECT_EQ(fitter.GetControlHeightForWidth(100, eLadderCtrl), 0u);
    EXPECT_EQ(fitter.FindFontSizeForSize(SIZE{100, 100}), 0u);
    EXPECT_EQ(fitter.GetMinWidth(), 0u);
    EXPECT_EQ(fitter.GetMaxWidth(), 0u);
    SIZE low{1, 1}, high{1, 1};
    fitter.GetMinMaxSize(low, high);
    EXPECT_EQ(low.cx + low.cy + high.cx + high.cy, 0);
    fitter.GetMinMaxSizeForFont(low, high, FontOf(10));
    EXPECT_EQ(low.cx + low.cy + high.cx + high.cy, 0);
}

TEST_F(ZPositionMgrTest, HeightSearches)
{
    // Heights 10, 20, 30, ... for the sizes 8 to 14.
    for (unsigned int size = 8; size <= 14; ++size)
        ladder.sizes[size] = SIZE{100, static_cast<LONG>((size - 7) * 10)};
    Init(8, 14);
    // The fitter answers the first size whose parts are at least that high, at most maxSize - 2.
    EXPECT_EQ(fitter.FindFontSizeForHeight(0), 8u);
    EXPECT_EQ(fitter.FindFontSizeForHeight(25), 10u);
    EXPECT_EQ(fitter.FindFontSizeForHeight(1000), 12u);

    // The view's search counts the ladder once more for every market-window row and the extra pixels,
    // and answers one size below the first that does not fit (outside lo..hi at both ends).
    const LOGFONTW font = FontOf(8);  // the ladder 10 high at the current size
    EXPECT_EQ(FindViewFontSizeForHeight(fitter, font, 35, 8, 14, 0, 0, 96), 10u);
    EXPECT_EQ(FindViewFontSizeForHeight(fitter, font, 35, 8, 14, 2, 4, 96), 8u);
    EXPECT_EQ(FindViewFontSizeForHeight(fitter, font, 5, 8, 14, 0, 0, 96), 7u);
    EXPECT_EQ(FindViewFontSizeForHeight(fitter, font, 1000, 8, 14, 0, 0, 96), 15u);
}

}  // namespace
