// The market modes: the market row of mode 0 and its market bounds, the re-centring of mode 7, the
// market window's refill, and a highlight that only ever clears.
#include <gtest/gtest.h>

#include "tests/grid/ModeFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

class CZGridMktModesTest : public ModeTest {
protected:
    int Refills() const
    {
        return static_cast<int>(std::count_if(owner.calls.begin(), owner.calls.end(), [](const std::string& call) {
            return call.rfind("OnRowsRefilled", 0) == 0;
        }));
    }
    void GridChanged()
    {
        Run([](IZGridMode& mode) { return mode.OnGridChanged(); });
    }
};

}  // namespace

TEST_F(CZGridMktModesTest, WithoutALastTradeTheMarketRowIsTheMiddleRow)
{
    for (const auto& [rows, middle] : std::vector<std::pair<int, int>>{{11, 5}, {10, 5}, {7, 3}}) {
        grid->ResizeRows(rows);
        grid->GetMarketPrices().lastTradePrice = OM_NO_PRICE;
        GridChanged();
        EXPECT_EQ(grid->CurrentRow(), middle) << rows;
    }
}

TEST_F(CZGridMktModesTest, TheMarketModeRecentresOnlyWhenAMarketBoundLeavesTheRows)
{
    // Third-best bid 9 on the bottom row and third-best ask 15 on the top row: the rows stay and the
    // current row follows the last trade.
    owner.calls.clear();
    SendDepth({{15, 0, 1}, {14, 0, 1}, {13, 0, 1}, {11, 1, 0}, {10, 1, 0}, {9, 1, 0}}, 13);
    EXPECT_EQ(RowPrices(), (std::vector<double>{15, 14, 13, 12, 11, 10, 9}));
    EXPECT_EQ(Refills(), 0);
    EXPECT_EQ(CurrentPrice(), 13.0);
    EXPECT_EQ(CurrentType(), ePrice);

    // A last trade off the rows leaves no current row.
    SendDepth({{15, 0, 1}, {14, 0, 1}, {13, 0, 1}, {11, 1, 0}, {10, 1, 0}, {9, 1, 0}}, 30);
    EXPECT_EQ(grid->CurrentRow(), -1);

    // The third-best bid one tick below the bottom row: refilled around the centre.
    SendDepth({{16, 0, 1}, {15, 0, 1}, {14, 0, 1}, {12, 1, 0}, {11, 1, 0}, {8, 1, 0}}, 13);
    EXPECT_EQ(Refills(), 1);
    EXPECT_EQ(RowPrices(), (std::vector<double>{16, 15, 14, 13, 12, 11, 10}));
    EXPECT_EQ(CurrentPrice(), 13.0);
}

TEST_F(CZGridMktModesTest, ABookOffTheRowsOrRowsWithoutPricesBringTheLadderBackWithoutALastTrade)
{
    const std::vector<std::tuple<double, int, int>> away{{31, 0, 1}, {30, 0, 1}, {29, 0, 1},
                                                         {27, 1, 0}, {26, 1, 0}, {25, 1, 0}};
    const std::vector<double> aroundAway{31, 30, 29, 28, 27, 26, 25};
    const std::vector<double> kept{15, 14, 13, 12, 11, 10, 9};
    struct Case {
        const char* name;
        bool emptyRows;  // the rows lost their prices (centred on a price the scale cannot number)
        std::vector<std::tuple<double, int, int>> book;
        double lastTrade;
        std::vector<double> rows;
    };
    const Case cases[] = {
        {"a book above the rows", false, away, OM_NO_PRICE, aroundAway},
        {"rows without prices", true, away, OM_NO_PRICE, aroundAway},
        {"rows without prices, with a trade", true, away, 28, aroundAway},
        // Without a last trade a ladder follows only a book with both sides.
        {"one side above the rows", false, {{31, 0, 1}, {30, 0, 1}, {29, 0, 1}}, OM_NO_PRICE, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartInMarketMode();
        SendDepth({{13, 0, 1}, {11, 1, 0}}, 12);
        ASSERT_EQ(RowPrices(), kept);
        if (c.emptyRows)
            grid->FillRowsFromPrice(0, 6, 1e300);
        SendDepth(c.book, c.lastTrade);
        EXPECT_EQ(RowPrices(), c.rows);
    }
}

TEST_F(CZGridMktModesTest, AGridChangeDuringTheMarketRowSelectionIsIgnored)
{
    // Without depth the bounds are no price, so every selection refills; a change of the ladder that
    // reaches the mode from inside the refill must not select again.
    SendDepth({}, 12);
    int nested = 0;
    owner.onRowsRefilled = [&] {
        ++nested;
        GridChanged();
    };
    owner.calls.clear();
    grid->GetMarketPrices().lastTradePrice = 12;
    GridChanged();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(CurrentPrice(), 12.0);
}

TEST_F(CZGridMktModesTest, TheDynamicMarketModeRefillsWhenTheCentredTopPriceMoves)
{
    ASSERT_TRUE(grid->SetMode(7));
    const std::vector<std::tuple<double, int, int>> depth = {{13, 0, 1}, {14, 0, 1}, {11, 1, 0}, {10, 1, 0}};
    SendDepth(depth, 12);
    owner.calls.clear();
    SendDepth(depth, 11);  // the same centre: no refill, the current row follows the trade
    EXPECT_EQ(Refills(), 0);
    EXPECT_EQ(CurrentPrice(), 11.0);
    SendDepth({{14, 0, 1}, {15, 0, 1}, {12, 1, 0}, {11, 1, 0}}, 13);  // one tick up
    EXPECT_EQ(Refills(), 1);
    EXPECT_EQ(RowPrices().front(), 16.0);
    EXPECT_EQ(CurrentPrice(), 13.0);
}

TEST_F(CZGridMktModesTest, TheMarketWindowRefillsOnEveryChangeWithoutACurrentCell)
{
    ASSERT_TRUE(grid->SetMode(6));
    EXPECT_EQ(grid->CurrentColumn(), -1);
    EXPECT_EQ(grid->CurrentRow(), -1);
    owner.calls.clear();
    GridChanged();
    GridChanged();
    EXPECT_EQ(Refills(), 2);
    EXPECT_FALSE(Mode()->MoveCurrentRow(1));
    EXPECT_FALSE(Mode()->StepCurrentOrder(1, true));
}

TEST_F(CZGridMktModesTest, TheMarketModesHighlightOnlyClears)
{
    for (int id : {0, 7}) {
        ASSERT_TRUE(grid->SetMode(id));
        CCell& current = Cell(grid->CurrentRow(), ePrice);
        current.SetActive();
        Mode()->Highlight(true);
        EXPECT_FALSE(current.IsActive()) << id;
        Mode()->Highlight(true);
        EXPECT_FALSE(current.IsActive()) << id;
        EXPECT_FALSE(Mode()->MoveCurrentRow(1));
        EXPECT_FALSE(Mode()->StepCurrentOrder(1, true));
    }
}
