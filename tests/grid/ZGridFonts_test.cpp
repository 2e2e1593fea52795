/*
 * Checks how the ladder turns a width into a font, row heights and column widths, and how large
 * its drawing bitmap gets. A matcher with a fixed point size replaces the view's fitting, so the
 * expected sizes can be worked out or measured with the ladder's own functions. Each test opens
 * the ladder through OpenWithMatcher, calls the fitting, table or bitmap method it is about, and
 * then reads the flex grid, the font set or the bitmap.
 */
#include <gtest/gtest.h>

#include "grid/ZGrid.h"
#include "tests/grid/ZGridFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

// The view's font fitting, answering one point size for every width.
class FixedSizeMatcher : public IFontSizeMatcher<unsigned int> {
public:
    unsigned int GetWidthForFont(const LOGFONTW&, bool) override { return 0; }
    unsigned int FindFontSizeForWidth(unsigned int) override { return points; }
    unsigned int FindFontSizeForHeight(unsigned int) override { return points; }
    unsigned int FindFontSizeForSize(const SIZE&) override { return points; }
    unsigned int GetMinWidth() override { return 0; }
    unsigned int GetMaxWidth() override { return 0; }
    bool IsValid() override { return true; }
    unsigned int points = 9;
};

}  // namespace

class ZGridFontsTest : public ZGridTest {
protected:
    // The ladder with the columns a trading view shows by default: the four optional ones hidden.
    void OpenWithMatcher()
    {
        ASSERT_TRUE(Open(300, 400));
        // Open passed no matcher, and without one a width fits nothing, so the callbacks are set
        // again.
        grid->SetCallbacks(&matcher, nullptr, owner.All(), &compression);
        for (EColumnType type : {eCumDOM, eCumDOMBar, eAvgPrice, eLastType})
            grid->GetFlexGrid().PutColHidden(grid->GetColumnIndex(type), true);
    }
    // The flex grid keeps sizes in twips, while the tests count in pixels.
    int Width(EColumnType type) { return grid->Pixels(grid->GetFlexGrid().GetColWidth(grid->GetColumnIndex(type))); }
    int RowHeight() { return grid->Pixels(grid->GetFlexGrid().GetRowHeight(0)); }
    HFONT VolumeFont() { return grid->GetFontSet().GetFont(12); }
    int VolumeFontHeight()
    {
        LOGFONTW font{};
        GetObjectW(VolumeFont(), sizeof(font), &font);
        return font.lfHeight;
    }

    FixedSizeMatcher matcher;
};

TEST_F(ZGridFontsTest, AWidthGivesEveryRowTheMeasuredHeightAndThePriceColumnWhatIsLeft)
{
    OpenWithMatcher();
    grid->ApplyFontAndFit(grid->GetFontSet().GetBaseFont(), 500, true);
    EXPECT_EQ(grid->GetFontSet().GetBaseFont().lfHeight, -12);  // 9 points at 96 dpi
    const HDC dc = GetDC(grid->m_hWnd);
    const GridFontSet& fonts = grid->GetFontSet();
    const IZCellLayoutSettingsItf& layout = grid->GetCellLayoutSettings();
    const int height = grid->MeasureRowHeight(dc, fonts, layout);
    EXPECT_EQ(RowHeight(), height);
    EXPECT_EQ(grid->Pixels(grid->GetFlexGrid().GetRowHeight(grid->GetRowCount() - 1)), height);
    int others = 0;
    for (EColumnType type : {eSell, eVolume, eDOM, eDOMBar, eBuy}) {
        EXPECT_EQ(Width(type), grid->MeasureColumnWidth(type, dc, fonts, layout)) << type;
        EXPECT_GT(Width(type), 0) << type;
        others += Width(type);
    }
    // The price column takes the rest less one pixel: if the others took 300, it would get 500 -
    // 300 - 1 = 199.
    EXPECT_EQ(Width(ePrice), 500 - others - 1);
    EXPECT_EQ(grid->MeasureColumnWidth(eCumDOM, dc, fonts, layout), 0);  // hidden
    EXPECT_EQ(grid->GetPreferredWidth(dc, fonts, layout),
              others + grid->MeasureColumnWidth(ePrice, dc, fonts, layout) + 1);
    ReleaseDC(grid->m_hWnd, dc);

    // The same font measures nothing again: the widths stay, the price column takes the new rest.
    const int dom = Width(eDOM);
    // Widened by hand so that a new measurement would show: it would bring the old width back.
    grid->GetFlexGrid().PutColWidth(grid->GetColumnIndex(eDOM), grid->Twips(dom + 10));
    grid->ApplyFontAndFit(grid->GetFontSet().GetBaseFont(), 480, false);
    EXPECT_EQ(Width(eDOM), dom + 10);
    EXPECT_EQ(Width(ePrice), 480 - others - 10 - 1);

    // Too narrow for the other columns: the price column gets nothing.
    grid->ApplyFontAndFit(grid->GetFontSet().GetBaseFont(), 50, true);
    // The rest would be negative here and is held at 0.
    EXPECT_EQ(Width(ePrice), 0);

    // Without a font-size matcher a width fits nothing.
    grid->SetCallbacks(nullptr, nullptr, owner.All(), &compression);
    // The same handle afterwards shows that the fonts were not rebuilt for the 20 points.
    const HFONT before = grid->GetFontSet().GetFont(0);
    grid->ApplyFontAndFit(grid->GetFontSet().MakeBaseFont(20), 300, true);
    EXPECT_EQ(grid->GetFontSet().GetFont(0), before);
    EXPECT_EQ(Width(ePrice), 0);
    EXPECT_EQ(RowHeight(), height);
}

TEST_F(ZGridFontsTest, EveryPointSizeHasItsRowHeightInTheTable)
{
    OpenWithMatcher();
    // A reference, so it shows the table as filled by the build below.
    const std::vector<int>& table = grid->GetRowHeightTable();
    ASSERT_EQ(grid->GetMinFontSize(), 7);
    ASSERT_EQ(grid->GetMaxFontSize(), 28);
    grid->BuildRowHeightTable(grid->GetFontSet().GetBaseFont());
    // One entry for each size from 7 to 28: 28 - 7 + 1 = 22.
    ASSERT_EQ(table.size(), 22u);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    EXPECT_LT(table.front(), table.back());
    for (int points : {7, 12, 28}) {
        const LOGFONTW font = grid->GetFontSet().MakeBaseFont(points);
        // The table starts at 7 points, so 12 points is entry 5 and 28 points entry 21.
        EXPECT_EQ(grid->GetRowHeightForFont(font, false), table[static_cast<std::size_t>(points - 7)]) << points;
        EXPECT_EQ(grid->GetRowHeightForFont(font, true), table[static_cast<std::size_t>(points - 7)]) << points;
    }
    // Sizes just outside 7 to 28 have no entry and answer 0.
    EXPECT_EQ(grid->GetRowHeightForFont(grid->GetFontSet().MakeBaseFont(6), false), 0);
    EXPECT_EQ(grid->GetRowHeightForFont(grid->GetFontSet().MakeBaseFont(29), false), 0);
}

TEST_F(ZGridFontsTest, TheVolumeFontShrinksOnlyWhenTheLargestVolumeGainsADigit)
{
    OpenWithMatcher();
    matcher.points = 20;
    grid->ApplyFontAndFit(grid->GetFontSet().GetBaseFont(), 300, true);
    const std::vector<int>& fits = grid->GetVolumeFitTable();
    ASSERT_FALSE(fits.empty());
    EXPECT_TRUE(std::is_sorted(fits.rbegin(), fits.rend()));  // larger sizes fit fewer digits

    // 7 and 8 both have one digit, so the font handle stays; 99 brings a second digit and 100 a
    // third, and each makes a new font.
    grid->FitVolumeFont(7);
    const HFONT one = VolumeFont();
    grid->FitVolumeFont(8);
    EXPECT_EQ(VolumeFont(), one);
    grid->FitVolumeFont(99);
    const HFONT two = VolumeFont();
    EXPECT_NE(two, one);
    grid->FitVolumeFont(100);
    EXPECT_NE(VolumeFont(), two);
    // A volume of more digits than any size fits takes the smallest size.
    grid->FitVolumeFont(2000000000);
    // Points become a negative pixel height at 96 dpi, as 9 points give -12.
    EXPECT_EQ(VolumeFontHeight(), -MulDiv(static_cast<int>(grid->GetFontSet().GetRatios()[12].min), 96, 72));

    // With the volume column hidden the volume font keeps its size.
    ZGrid hidden(ZColorScheme{}, 0);
    AddTradingViewColumns(hidden);
    ASSERT_TRUE(hidden.Create(parent_));
    // Hidden before the fit, which then builds no volume table for FitVolumeFont to choose from.
    hidden.GetFlexGrid().PutColHidden(hidden.GetColumnIndex(eVolume), true);
    hidden.SetCallbacks(&matcher, nullptr, owner.All(), &compression);
    hidden.ApplyFontAndFit(hidden.GetFontSet().GetBaseFont(), 300, true);
    EXPECT_TRUE(hidden.GetVolumeFitTable().empty());
    const HFONT kept = hidden.GetFontSet().GetFont(12);
    hidden.FitVolumeFont(123456789);
    EXPECT_EQ(hidden.GetFontSet().GetFont(12), kept);
}

TEST_F(ZGridFontsTest, TheDrawingBitmapHoldsTheLargestCellWithRoomToSpare)
{
    OpenWithMatcher();
    // The bitmap gets 5 spare pixels each way: 90 + 5 = 95 and 30 + 5 = 35. Column 3 and row 7 are
    // made the largest, so they decide its size.
    grid->GetFlexGrid().PutColWidth(3, grid->Twips(90));
    grid->GetFlexGrid().PutRowHeight(7, grid->Twips(30));
    grid->ResizeDrawingBitmap();
    BITMAP bitmap{};
    // GetCurrentObject only lends the selected bitmap, so it is not deleted here.
    GetObjectW(GetCurrentObject(grid->GetMemoryDC(), OBJ_BITMAP), sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 95);
    EXPECT_EQ(bitmap.bmHeight, 35);
}

#pragma GCC visibility pop
