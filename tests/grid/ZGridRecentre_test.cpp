// The ladder re-centred and its rows rebuilt, the marks across rows (day range, market line, average
// price) and the depth-bar scales over the visible rows.
#include <gtest/gtest.h>

#include "grid/CDomCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "platform/window/message_queue.h"
#include "tests/grid/ZGridFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

class ZGridRecentreTest : public ZGridTest {
protected:
    // 11 rows from 101.25 down to 98.75.
    void SetUp() override
    {
        ASSERT_TRUE(OpenRows(11));
        SendSymbol();
    }
    CCellRow& Row(int row) { return grid->GetRows().As<CCellRow>(row); }
    // Whether every cell of the row carries the mark.
    bool RowHas(int row, bool (CCell::*mark)() const)
    {
        for (int column = 0; column < Row(row).GetCellCount(); ++column)
            if (!(Row(row).GetCellAt(column)->*mark)())
                return false;
        return true;
    }
    std::vector<int> Markers(int row)
    {
        std::vector<int> markers;
        for (int column = 0; column < Row(row).GetCellCount(); ++column)
            markers.push_back(Row(row).GetCellAt(column)->GetMarker());
        return markers;
    }
};

}  // namespace

TEST_F(ZGridRecentreTest, ARecentreRefillsAroundTheMarketOrWhereTheTopRowWas)
{
    // A mode that keeps the rows where they are (the market mode would follow the book).
    grid->Modes().Install(new RecordingMode("mode", modeLog));
    SendDepth({{102.5, 0, 1}, {102.0, 1, 0}});  // the market moves away from the rows
    EXPECT_EQ(RowPrices().front(), 101.25);     // a snapshot alone does not move the rows
    grid->RecenterOnMarket(false);
    EXPECT_EQ(RowPrices().front(), 101.25);
    EXPECT_EQ(CellAt<CDomCell>(0, eDOM).GetBidSize(), 0);
    grid->RecenterOnMarket(true);
    // Centred on the mid price 102.25 rounded up to the tick.
    EXPECT_EQ(RowPrices()[5], 102.25);
    EXPECT_EQ(CellAt<CDomCell>(4, eDOM).GetAskSize(), 1);
    EXPECT_EQ(grid->GetUpperMarketBound(), 102.5);
    EXPECT_EQ(grid->GetLowerMarketBound(), 102.0);

    // Without a hub the scale is not usable: the rows are only rebuilt, empty.
    grid->SetMessageSender(nullptr);
    grid->RecenterOnMarket(true);
    EXPECT_EQ(grid->GetRows().At(0).GetPrice(), OM_NO_PRICE);
}

TEST_F(ZGridRecentreTest, RebuildingRowsDropsTheFadingEntriesBelowThemAndKeepsTheRowsAbove)
{
    SendOrders({&orders.Make(L"a", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 100.5, 1, OM_O_STAT_CANCELLED),
                &orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5, 1, OM_O_STAT_CANCELLED)});
    EXPECT_EQ(grid->GetOrderCellBlinks().size(), 2u);
    grid->RebuildRowsFrom(5);  // 100.0
    EXPECT_EQ(grid->GetOrderCellBlinks(), (std::set<double>{100.5}));
    EXPECT_EQ(grid->GetRows().At(4).GetPrice(), 100.25);
    EXPECT_EQ(grid->GetRows().At(5).GetPrice(), OM_NO_PRICE);
    EXPECT_EQ(grid->GetRows().Count(), 11);
    grid->RebuildRowsFrom(11);
    grid->RebuildRowsFrom(-1);
    EXPECT_EQ(grid->GetRows().At(4).GetPrice(), 100.25);
}

TEST_F(ZGridRecentreTest, TheDayRangeMarksTheHighsRowAndTheRowAboveTheLow)
{
    grid->MarkPriceRange({99.1, 100.6});                // (low, high)
    EXPECT_TRUE(RowHas(3, &CCell::HasMarketDownMark));  // 100.5, at or below the high
    EXPECT_TRUE(RowHas(7, &CCell::HasMarketUpMark));    // above 99.25, the row at or above the low
    EXPECT_FALSE(Row(8).GetCellAt(0)->HasMarketUpMark());
    // A low on row 0 has no row above it; the old marks go.
    grid->MarkPriceRange({101.25, OM_NO_PRICE});
    EXPECT_FALSE(Row(3).GetCellAt(0)->HasMarketDownMark());
    for (int row = 0; row < 11; ++row)
        EXPECT_FALSE(Row(row).GetCellAt(0)->HasMarketUpMark()) << row;
    grid->MarkPriceRange({OM_NO_PRICE, OM_NO_PRICE});
}

TEST_F(ZGridRecentreTest, AOneTickSpreadOnACompressedScaleDrawsTheMarketLineOnTheAskRow)
{
    view.ratio = 2;
    view.compressionOn = true;
    SendSymbol();
    EXPECT_EQ(grid->GetStep(), 0.5);
    SendDepth({{100.25, 0, 3}, {100.0, 4, 0}});
    const int askRow = RowOf(100.5);
    ASSERT_GE(askRow, 0);
    EXPECT_TRUE(RowHas(askRow, &CCell::HasMarketLineMark));
    EXPECT_FALSE(Row(askRow + 1).GetCellAt(0)->HasMarketLineMark());
    SendDepth({{101.0, 0, 3}, {100.0, 4, 0}});  // a gap: no line
    EXPECT_FALSE(Row(askRow).GetCellAt(0)->HasMarketLineMark());
}

TEST_F(ZGridRecentreTest, TheAveragePriceMarkerSpansTheVisibleCellsButTheOutermostOnes)
{
    AccountPositionDetails position;
    position.state = 2;
    position.quantity = -3;  // short: the row at or below
    position.averagePrice = 99.6;
    grid->GetFlexGrid().PutColHidden(grid->GetColumnIndex(eAvgPrice), true);
    grid->UpdateAveragePriceMark(position, true);
    EXPECT_EQ(grid->GetMarkedAveragePriceRow(), 7);  // 99.5
    // Columns: sell, volume, price, dom, dom bar, buy, cum dom, cum dom bar, average price (hidden), greeks.
    EXPECT_EQ(Markers(7), (std::vector<int>{0, 2, 2, 2, 2, 2, 2, 2, 0, 0}));
    position.quantity = 1;
    grid->UpdateAveragePriceMark(position, true);
    EXPECT_EQ(grid->GetMarkedAveragePriceRow(), 6);  // 99.75, at or above
    EXPECT_EQ(Markers(7), std::vector<int>(10, 0));
    position.state = 5;
    grid->UpdateAveragePriceMark(position, true);
    EXPECT_EQ(grid->GetMarkedAveragePriceRow(), ZGrid::kNoRow);
    EXPECT_EQ(Markers(6), std::vector<int>(10, 0));
    position.state = 2;
    position.averagePrice = OM_NO_PRICE;
    grid->UpdateAveragePriceMark(position, true);
    EXPECT_EQ(grid->GetMarkedAveragePriceRow(), ZGrid::kNoRow);
}

TEST_F(ZGridRecentreTest, BarScalesFollowTheLargestVisibleSumsAndShrinkOnlyAfterTheirHold)
{
    const auto sizes = [&](int row, int dom, int cumulative) {
        CellAt<CDomCell>(row, eDOM).SetSizes(dom, 0);
        CellAt<CDomCell>(row, eCumDOM).SetSizes(cumulative, Z_NO_QUANTITY);
    };
    sizes(2, 340, 900);
    sizes(3, 7, 0);  // no cumulative sum: the row does not count
    EXPECT_FALSE(grid->UpdateBarScales());
    EXPECT_EQ(grid->GetDomBarScale(), 400);
    EXPECT_EQ(grid->GetCumDomBarScale(), 900);
    EXPECT_TRUE(grid->UpdateBarScales());
    sizes(2, 280, 900);
    platform::AdvanceAndPump(60000);
    EXPECT_TRUE(grid->UpdateBarScales());
    EXPECT_EQ(grid->GetDomBarScale(), 400);
    platform::AdvanceAndPump(300000);
    EXPECT_FALSE(grid->UpdateBarScales());
    EXPECT_EQ(grid->GetDomBarScale(), 300);
    // A new symbol starts both scales again.
    SendSymbol();
    EXPECT_EQ(grid->GetDomBarScale(), 0);
}
