// The view's font fitting over its real ladders: the width the view reports as its least and every width
// above it give the main ladder a font whose price column holds what its cells draw; a narrower view
// keeps the smallest font and gives the price column what is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "grid/CCellRow.h"
#include "grid/CPriceCell.h"
#include "module/site/DornFormatter.h"
#include "ordermodel/OrderPricing.h"
#include "tests/shell/ShellFixtures.h"

#pragma GCC visibility push(hidden)

namespace {

using shelltest::ShellTest;

class ShellFontFittingTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Open());
        // The host's price texts, as the control installs them.
        CComPtr<IZFormatting> formatting;
        ASSERT_EQ(host.Unknown()->QueryInterface(IID_IZFormatting, reinterpret_cast<void**>(&formatting.p)), S_OK);
        hub.SetFormatter(new DornFormatter(formatting));
        DeliverMarket();
        SIZE most{};
        shell->GetMinMaxSize(&least_, &most, false);
    }
    void SetWidth(int width)
    {
        const RECT rect{0, 0, width, 700};
        shell->SetWindowRect(&rect, false);
        Pump();
    }
    // The width the price cells need in the ladder's fonts: the widest price with the best-price
    // letters and the trade marks beside it.
    int PriceCellWidth()
    {
        ZGrid& ladder = shell->GetMainGrid();
        const HDC dc = GetDC(ladder.m_hWnd);
        const int width =
            CPriceCell(&ladder.GetCellLayoutSettings(), true).GetPreferredSize(dc, ladder.GetFontSet()).cx;
        ReleaseDC(ladder.m_hWnd, dc);
        return width;
    }
    int PointSize() { return -MulDiv(shell->GetMainGrid().GetFont().lfHeight, 72, 96); }

    SIZE least_{};
};

TEST_F(ShellFontFittingTest, FromTheLeastWidthUpThePriceColumnHoldsEveryPrice)
{
    ZGrid& ladder = shell->GetMainGrid();
    ASSERT_GT(least_.cx, 0);
    struct Row {
        const char* name;
        int width;
    };
    const int initial = 400;
    ASSERT_LT(least_.cx, initial);
    for (const Row& row :
         {Row{"the least width", least_.cx}, Row{"between it and the first", (least_.cx + initial) / 2},
          Row{"the first width", initial}}) {
        SCOPED_TRACE(row.name);
        SetWidth(row.width);
        RECT window{};
        ladder.GetWindowRect(&window);
        EXPECT_EQ(window.right - window.left, row.width);
        EXPECT_GE(ladder.GetColumnWidth(ladder.GetColumnIndex(ePrice)), PriceCellWidth());
        ASSERT_GT(ladder.GetRowCount(), 0);
        for (int r = 0; r < ladder.GetRowCount(); ++r) {
            EXPECT_NE(ladder.GetRowPrice(r), OM_NO_PRICE) << "row " << r;
            EXPECT_FALSE(ladder.GetRows().As<CCellRow>(r).GetCellAs<CPriceCell>(ePrice)->GetPriceText().empty())
                << "row " << r;
        }
    }
    SetWidth(least_.cx);
    EXPECT_EQ(PointSize(), ladder.GetMinFontSize());
}

TEST_F(ShellFontFittingTest, BelowTheLeastWidthTheSmallestFontGivesThePriceColumnWhatIsLeft)
{
    ZGrid& ladder = shell->GetMainGrid();
    for (const int width : {static_cast<int>(least_.cx) - 40, 250, 120}) {
        SCOPED_TRACE(width);
        SetWidth(width);
        EXPECT_EQ(PointSize(), ladder.GetMinFontSize());
        int others = 0;
        for (int column = 0; column < ladder.ColumnCount(); ++column)
            if (ladder.GetColumnType(column) != ePrice)
                others += ladder.GetColumnWidth(column);
        EXPECT_EQ(ladder.GetColumnWidth(ladder.GetColumnIndex(ePrice)), std::max(width - others - 1, 0));
    }
}

}  // namespace

#pragma GCC visibility pop
