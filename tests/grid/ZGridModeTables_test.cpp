// The switching of the normal family: ChangeMode and OnCellClick by their tables, SetMode with its
// owner notifications and base mode, and switches nested inside a mode's own operation.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/grid/ModeFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

class ZGridModeTablesTest : public ModeTest {
protected:
    // Buys at 10 and 12, sells at 13 and 15.
    void SendBothSides()
    {
        SendOrders({&Limit(L"b10", OM_ORDER_SIDE_BUY, 10), &Limit(L"b12", OM_ORDER_SIDE_BUY, 12),
                    &Limit(L"s13", OM_ORDER_SIDE_SELL, 13), &Limit(L"s15", OM_ORDER_SIDE_SELL, 15)});
    }
    // The column type a mode keeps current: the modify mode the order column it was reached from
    // (the buy column unless from mode 3), the drag-new-order mode the pending column.
    static EColumnType ColumnOfMode(int id, int from = 2)
    {
        switch (id) {
        case 2:
            return eBuy;
        case 3:
            return eSell;
        case 4:
            return eDOM;
        case 5:
            return from == 3 ? eSell : eBuy;
        case 6:
            return Z_NO_COLUMN;
        default:
            return ePrice;
        }
    }
    // A fresh market mode switched to the id: the modify mode through browsing the buy orders, the
    // drag-new-order mode on the depth column.
    bool Reach(int id)
    {
        RestartInMarketMode();
        grid->SetPendingColumn(grid->GetColumnIndex(eDOM));
        if (id == 5 && !grid->SetMode(2))
            return false;
        return id == 0 || grid->SetMode(id);
    }
    // Empties the order cell at the price, as when the hub lists an order that no cell shows.
    void HideOrdersAt(double price, EColumnType type) { CellAt<COrderCell>(RowOf(price), type).GetOrderIds().clear(); }
};

// A ladder of the trading view's columns without a window, which has no mode yet.
std::unique_ptr<ZGrid> LadderWithoutMode(int initialModeId)
{
    ZColorScheme colours;
    SetDefaultSchemeColors(colours);
    auto ladder = std::make_unique<ZGrid>(colours, initialModeId);
    AddTradingViewColumns(*ladder);
    return ladder;
}

}  // namespace

TEST_F(ZGridModeTablesTest, ARequestForAModeFollowsTheTableOfTheCurrentMode)
{
    SendBothSides();
    // Per current mode, what a request for 0 to 8 makes: "s" stays (the same object), a digit is a new
    // mode of that id.
    const std::vector<std::pair<int, std::string>> table = {
        {0, "s 1 2 3 4 s 6 7 8"}, {1, "0 s 2 3 4 s 6 7 8"}, {2, "0 1 s 3 4 5 6 7 8"},
        {3, "0 1 2 s 4 5 6 7 8"}, {4, "0 1 2 3 s s 6 7 8"}, {5, "0 1 2 3 4 s 6 7 8"},
        {6, "s s s s s s s s s"}, {7, "0 1 2 3 4 s 6 s 8"}, {8, "0 1 2 3 4 s 6 7 s"},
    };
    for (const auto& [current, row] : table) {
        std::istringstream cells(row);
        for (int requested = 0; requested < 9; ++requested) {
            std::string expected;
            cells >> expected;
            ASSERT_TRUE(Reach(current));
            ASSERT_EQ(ModeId(), current);
            // The drag-new-order mode takes the pending column.
            grid->SetPendingColumn(grid->GetColumnIndex(eDOM));
            const IZGridMode* before = Mode();
            const bool success = grid->SetMode(requested);
            const bool stays = expected == "s";
            const int id = stays ? current : std::stoi(expected);
            SCOPED_TRACE("mode " + std::to_string(current) + " asked for " + std::to_string(requested));
            EXPECT_EQ(ModeId(), id);
            EXPECT_EQ(Mode() == before, stays);
            EXPECT_EQ(success, id == requested);
            EXPECT_EQ(CurrentType(), ColumnOfMode(id, current));
        }
    }
}

TEST_F(ZGridModeTablesTest, BrowsingTheOrdersOfASideWithoutOrdersStaysAndRunsTheStayStep)
{
    SendOrders({&Limit(L"s13", OM_ORDER_SIDE_SELL, 13)});
    ASSERT_TRUE(grid->SetMode(1));
    const IZGridMode* browse = Mode();
    const int row = grid->CurrentRow();
    Cell(row, ePrice).TestAndClearActive();
    EXPECT_FALSE(grid->SetMode(2));  // no buy order
    EXPECT_EQ(Mode(), browse);
    EXPECT_TRUE(Cell(row, ePrice).IsActive());  // the stay step highlighted again
    EXPECT_TRUE(grid->SetMode(3));
}

TEST_F(ZGridModeTablesTest, EverySuccessfulSwitchTellsTheOwnerAlsoWhenTheModeStays)
{
    SendBothSides();
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {0, {"OnGridStateChanged 1", "OnModifyModeChanged 0"}},  // already in mode 0
        {5, {}},                                                 // refused outside a browse-orders mode
        {2, {"OnGridStateChanged 1", "OnModifyModeChanged 0"}},
        {5, {"OnGridStateChanged 1", "OnModifyModeChanged 1"}},
        {14, {}},
        {6, {"OnGridStateChanged 0", "OnModifyModeChanged 0"}},
        {6, {"OnGridStateChanged 0", "OnModifyModeChanged 0"}},
        {0, {}},  // the market window stays
    };
    for (const auto& [id, calls] : cases) {
        std::vector<std::string> heard = OwnerCallsOf([&, id = id] { grid->SetMode(id); });
        std::erase_if(heard, [](const std::string& call) {
            return call.rfind("OnGridStateChanged", 0) != 0 && call.rfind("OnModifyModeChanged", 0) != 0;
        });
        // The browse-orders highlight reports its jump to an order first.
        if (id == 2 && heard.size() > 2)
            heard.erase(heard.begin());
        EXPECT_EQ(heard, calls) << id;
    }
}

TEST_F(ZGridModeTablesTest, SetModeMakesTheMarketModeFirstForANormalId)
{
    const std::unique_ptr<ZGrid> ladder = LadderWithoutMode(0);
    for (int refused : {-1, 14})
        EXPECT_FALSE(ladder->SetMode(refused)) << refused;
    EXPECT_EQ(ladder->GetMode(), nullptr);
    EXPECT_TRUE(ladder->SetMode(1));
    EXPECT_EQ(ladder->GetMode()->GetModeId(), 1);
    EXPECT_EQ(ladder->GetColumnType(ladder->CurrentColumn()), ePrice);
}

TEST_F(ZGridModeTablesTest, TheFirstRecentreMakesTheBaseModeOfTheInitialIdsFamilyAndAsksItForTheId)
{
    // Initial id, mode afterwards.
    for (const auto& [initial, id] : std::vector<std::pair<int, int>>{{0, 0}, {7, 7}, {10, 0}, {9, 9}, {12, 9}}) {
        const std::unique_ptr<ZGrid> ladder = LadderWithoutMode(initial);
        ladder->RecenterOnMarket(true);
        EXPECT_EQ(ladder->GetMode() ? ladder->GetMode()->GetModeId() : -1, id) << initial;
    }
}

TEST_F(ZGridModeTablesTest, APressActsByTheColumnTypeInEachMode)
{
    SendBothSides();
    owner.canDragNewOrder = true;
    const std::vector<EColumnType> types = {eSell, eBuy, ePrice, eVolume, eDOM, eDOMBar, eCumDOM};
    // Per mode and column type: the mode id afterwards, "?" the drag-new-order mode after asking the
    // owner, "!" without asking (the pending column is then the pressed one).
    const std::vector<std::pair<int, std::string>> table = {
        {0, "3 2 1 ? ? ? 0"}, {1, "3 2 1 ? ? ? 1"}, {2, "3 2 1 ? ? ? 2"}, {3, "3 2 1 ? ? ? 3"},
        {4, "3 2 4 4 4 4 4"}, {5, "3 2 1 ? ? ? 5"}, {7, "3 2 8 ! ! 7 7"}, {8, "3 2 8 ! ! 8 8"},
    };
    for (const auto& [current, row] : table) {
        std::istringstream cells(row);
        for (EColumnType type : types) {
            std::string expected;
            cells >> expected;
            ASSERT_TRUE(Reach(current));
            grid->SetPendingColumn(-1);
            const std::vector<std::string> calls = OwnerCallsOf(
                [&, type = type] { Run([&](IZGridMode& mode) { return mode.OnCellClick(type, RowOf(12)); }); });
            const bool drag = expected == "?" || expected == "!";
            const bool asked = std::find(calls.begin(), calls.end(), "CanDragNewOrder") != calls.end();
            SCOPED_TRACE("mode " + std::to_string(current) + " column type " + std::to_string(type));
            EXPECT_EQ(ModeId(), drag ? 4 : std::stoi(expected));
            EXPECT_EQ(grid->GetPendingColumn(), drag ? grid->GetColumnIndex(type) : -1);
            EXPECT_EQ(asked, expected == "?");
        }
    }
}

TEST_F(ZGridModeTablesTest, APressOnADepthCellThatTheOwnerRefusesReselectsTheMarketRow)
{
    owner.canDragNewOrder = false;
    IZGridMode* market = Mode();
    IZGridMode* answer = nullptr;
    Run([&](IZGridMode& mode) { return answer = mode.OnCellClick(eVolume, 0); });
    EXPECT_EQ(answer, market);
    EXPECT_EQ(CurrentPrice(), 12.0);  // back on the last trade's row
    EXPECT_EQ(grid->GetPendingColumn(), -1);
}

TEST_F(ZGridModeTablesTest, TheMarketWindowTakesNoPressAndNoRequest)
{
    ASSERT_TRUE(grid->SetMode(6));
    IZGridMode* window = Mode();
    for (EColumnType type : {eSell, eBuy, ePrice, eVolume})
        Run([&, type](IZGridMode& mode) { return mode.OnCellClick(type, 2); });
    EXPECT_EQ(Mode(), window);
    EXPECT_EQ(grid->CurrentRow(), -1);
    for (int id = 0; id < 9; ++id)
        EXPECT_EQ(grid->SetMode(id), id == 6) << id;
    EXPECT_EQ(Mode(), window);
}

TEST_F(ZGridModeTablesTest, AHighlightThatSwitchesTheModeMakesItsOperationAnswerNone)
{
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    ASSERT_TRUE(grid->SetMode(2));
    // The hub still lists the order, but no cell shows it: the highlight finds neither order column
    // filled and switches the ladder to browse prices from inside the mode's own operation.
    HideOrdersAt(12, eBuy);
    IZGridMode* answer = Mode();
    Run([&](IZGridMode& mode) { return answer = mode.OnGridChanged(); });
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(ModeId(), 1);
    EXPECT_EQ(CurrentType(), ePrice);
    EXPECT_TRUE(IsActive(12, ePrice));
}

TEST_F(ZGridModeTablesTest, ABrowseModeWhoseFirstHighlightSwitchesToBrowsePricesIsDroppedForIt)
{
    // The hub lists a buy at 12 that no cell shows: the new browse mode's first highlight asks for
    // browse prices while its maker is still current. Browse prices stays, on the price column, and is
    // the only mode that highlights anything.
    SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12)});
    for (int from : {0, 5}) {
        SCOPED_TRACE(from);
        ASSERT_TRUE(Reach(from));
        HideOrdersAt(12, eBuy);
        std::vector<std::string> heard = OwnerCallsOf([&] { EXPECT_FALSE(grid->SetMode(2)); });
        EXPECT_EQ(ModeId(), 1);
        EXPECT_EQ(CurrentType(), ePrice);
        EXPECT_EQ(CurrentPrice(), 12.0);
        for (int row = 0; row < grid->GetRowCount(); ++row)
            for (EColumnType type : {eSell, ePrice, eBuy})
                EXPECT_EQ(Cell(row, type).IsActive(), row == RowOf(12) && type == ePrice) << row << " " << type;
        // The nested switch told the owner once.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "OnModifyModeChanged 0"), 1);
        grid->RefreshFromHub();
    }
}
