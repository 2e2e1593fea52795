// The ladder as the hub's listener: the real ladder over the real hub, fed through the hub's event face
// (and its listener face where a record the hub never makes is needed); cell fields are asserted.
#include <gtest/gtest.h>

#include <map>

#include "grid/CBarCell.h"
#include "grid/CDomCell.h"
#include "grid/CGreekCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CStudyValueBoxBalloon.h"
#include "grid/CStudyValueBoxProcessor.h"
#include "grid/CVolumeCell.h"
#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/session/NeutralView.h"
#include "host/session/VexaControlForwarder.h"
#include "module/hub/IZOptionProviders.h"
#include "module/router/DornManager.h"
#include "module/site/DornSiteService.h"
#include "ordermodel/OMAccount.h"
#include "ordermodel/OrderPricing.h"
#include "platform/window/message_queue.h"
#include "tests/grid/StudyFixtures.h"
#include "tests/grid/ZGridFixture.h"
#include "tests/module/router/StudyFakes.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

// The option providers: theoretical values by kind (value and slot) and greeks written as "g" and the
// value in hundredths.
class OptionProviders : public IZOptionValuesProvider, public IZGreeksProvider {
public:
    // The price is the return value and the slot comes back through the reference. A kind missing
    // from the map gives slot -1 with OM_NO_PRICE, so a test lists just the kinds it cares about
    // and the others count as having no value.
    double GetTheoValue(int kind, int& slot) override
    {
        const auto found = values.find(kind);
        if (found == values.end()) {
            slot = -1;
            return OM_NO_PRICE;
        }
        slot = found->second.second;
        return found->second.first;
    }
    double GetUnderlyingPrice(EPriceType*, int*) override { return OM_NO_PRICE; }
    std::wstring GetUnderlyingPriceText(int*) override { return {}; }
    std::wstring GetOptionModelAbbr() override { return {}; }
    EGreekType GetGreekType() override { return eGreekTypeDelta; }
    void FormatGreek(double value, CString& text) override
    {
        // The cast cuts toward zero. The tests use 0.5 and -0.25, which binary floating point
        // holds exactly, so they give "g50" and "g-25"; a value such as 0.29 could come out one
        // hundredth short.
        text = (L"g" + std::to_wstring(static_cast<int>(value * 100))).c_str();
    }
    int RequestGreeks(double, double, double, IGreeksConsumer*, int) override { return 0; }
    void Unsubscribe(IGreeksConsumer*) override {}

    // Keyed by kind; the pair holds the price first and the slot second. Tests change it while the
    // hub holds the provider, and the ladder shows the change once it is told that the values
    // changed.
    std::map<int, std::pair<double, int>> values;
};

// Each test starts with a symbol on eleven rows 0.25 apart, so row r shows 101.25 - 0.25 * r: row
// 3 is 100.5, row 5 is 100.0 and row 7 is 99.5. The row numbers in the assertions rest on this.
class ZGridMessengerTest : public ZGridTest {
protected:
    CPriceCell& Price(int row) { return CellAt<CPriceCell>(row, ePrice); }
    // 11 rows from 101.25 down to 98.75 around the last price 100.
    void SetUp() override
    {
        // A fatal assertion here also keeps the test body from running, so no test indexes rows
        // that were not opened.
        ASSERT_TRUE(OpenRows(11));
        SendSymbol();
    }
    std::uint32_t Flags(int row) { return Price(row).GetIndicatorFlags(); }
    // A mode of that id, installed.
    RecordingMode& InstallMode(int id = 0)
    {
        // The grid takes ownership and deletes the mode when another one replaces it. The returned
        // reference is therefore good only until the next mode takes over.
        auto* mode = new RecordingMode("mode", modeLog, id);
        grid->Modes().Install(mode);
        return *mode;
    }
    // An order record as the hub broadcasts it.
    ZOrderStatus Record(OMOrderStatus& status, int state = 0)
    {
        // The record keeps a pointer to the status, which must outlive the call it is passed to.
        // Price and previous price are equal, so the record describes an order that has not moved.
        ZOrderStatus record;
        record.status = &status;
        record.price = record.previousPrice = GetOrderPrimaryPrice(status);
        record.state = state;
        return record;
    }
};

}  // namespace

TEST_F(ZGridMessengerTest, ASymbolCentresTheRowsOnItsLastPrice)
{
    EXPECT_EQ(RowPrices(),
              (std::vector<double>{101.25, 101.0, 100.75, 100.5, 100.25, 100.0, 99.75, 99.5, 99.25, 99.0, 98.75}));
    EXPECT_EQ(grid->GetLastTradePrice(), 100.0);
    // The bounds lie one price step of 0.25 on either side of the last price while no depth has
    // arrived.
    EXPECT_EQ(grid->GetUpperMarketBound(), 100.25);
    EXPECT_EQ(grid->GetLowerMarketBound(), 99.75);
    EXPECT_EQ(owner.calls.back(), "OnRowsRefilled 98.75 101.25");
}

TEST_F(ZGridMessengerTest, ADepthSnapshotWritesSizesBestRowsTheFrameAndTheMarketLine)
{
    // Each level is price, bid size, ask size. The asks fall on rows 3 and 4, the bids on rows 5
    // and 6.
    SendDepth({{100.5, 0, 3}, {100.25, 0, 7}, {100.0, 5, 0}, {99.75, 8, 0}}, 100.0);
    EXPECT_EQ(grid->GetBestAsk(), 100.25);
    EXPECT_EQ(grid->GetBestBid(), 100.0);
    EXPECT_EQ(grid->GetMarketPrices().thirdBestAsk, 100.5);  // fewer than three: the last one
    EXPECT_EQ(grid->GetMarketPrices().thirdBestBid, 99.75);
    EXPECT_EQ(CellAt<CDomCell>(3, eDOM).GetAskSize(), 3);
    EXPECT_EQ(CellAt<CDomCell>(4, eDOM).GetAskSize(), 7);
    EXPECT_EQ(CellAt<CDomCell>(6, eDOM).GetBidSize(), 8);
    EXPECT_TRUE(CellAt<CDomCell>(2, eDOM).IsEmpty());
    EXPECT_TRUE(CellAt<CDomCell>(4, eCumDOM).GetAskText().empty());  // unset cumulative sizes show nothing
    // 8 is the largest of the four sizes 3, 7, 5 and 8, and the grid and the bar cell must agree
    // on it.
    EXPECT_EQ(CellAt<CBarCell>(6, eDOMBar).GetScale(), 8);
    EXPECT_EQ(grid->GetDomBarScale(), 8);

    EXPECT_EQ(Flags(4) & CCell::kBestAskRow, CCell::kBestAskRow);
    EXPECT_EQ(CellAt<CDomCell>(4, eDOM).GetIndicatorFlags() & CCell::kBestAskRow, CCell::kBestAskRow);
    EXPECT_EQ(Flags(5) & CCell::kBestBidRow, CCell::kBestBidRow);
    // The frame runs down the price column from the ask to the bid, on its left neighbour too.
    const int volume = grid->GetColumnIndex(eVolume);
    // The frame's top edge is drawn as the bottom edge of row 3, the row above the ask. Rows 4 and
    // 5 carry the right edge, row 5 closes the frame with its own bottom edge, and row 6 stays
    // bare.
    EXPECT_EQ(Price(3).GetFrameFlags(), CCell::kFrameBottom);
    EXPECT_EQ(CellAt<CVolumeCell>(3, eVolume).GetFrameFlags(), CCell::kFrameCorner);
    EXPECT_EQ(Price(4).GetFrameFlags(), CCell::kFrameRight);
    EXPECT_EQ(Price(5).GetFrameFlags(), CCell::kFrameRight | CCell::kFrameBottom);
    EXPECT_EQ(grid->GetRows().As<CCellRow>(5).GetCellAt(volume)->GetFrameFlags(), CCell::kFrameRight);
    EXPECT_EQ(Price(6).GetFrameFlags(), 0u);
    // Ask and bid rows are neighbours: the line lies on the ask row.
    EXPECT_TRUE(CellAt<COrderCell>(4, eBuy).HasMarketLineMark());
    EXPECT_FALSE(Price(5).HasMarketLineMark());
    EXPECT_EQ(Price(4).GetMarketPosition(), CCell::kAboveMarket);
    EXPECT_EQ(Price(5).GetMarketPosition(), CCell::kBelowMarket);

    // The next snapshot moves the frame and the line and clears what the last one set.
    SendDepth({{100.5, 0, 2}, {99.75, 1, 0}});
    // The ask is now on row 3 and the bid on row 6, so the top edge moves up to row 2. Rows 4 and
    // 5 lie between the two and keep just the right edge, which means row 5 has to lose the bottom
    // edge it had as the bid row.
    EXPECT_EQ(Price(2).GetFrameFlags(), CCell::kFrameBottom);
    EXPECT_EQ(Price(3).GetFrameFlags(), CCell::kFrameRight);
    EXPECT_EQ(Price(5).GetFrameFlags(), CCell::kFrameRight);
    EXPECT_EQ(Price(6).GetFrameFlags(), CCell::kFrameRight | CCell::kFrameBottom);
    EXPECT_FALSE(Price(4).HasMarketLineMark());
    EXPECT_EQ(Flags(4) & CCell::kBestAskRow, 0u);
    EXPECT_TRUE(CellAt<CDomCell>(4, eDOM).IsEmpty());
}

TEST_F(ZGridMessengerTest, AnAskAboveTheTopRowFramesFromRowZeroDownToTheBid)
{
    InstallMode();  // keeps the rows where they are, as the market mode would not
    // 105.0 is above the top row's 101.25, so there is no row above the ask to carry the top edge.
    // The right edge starts at row 0 and runs on to the bid on row 5.
    SendDepth({{105.0, 0, 3}, {100.0, 5, 0}});
    EXPECT_EQ(Price(0).GetFrameFlags(), CCell::kFrameRight);
    EXPECT_EQ(Price(4).GetFrameFlags(), CCell::kFrameRight);
    EXPECT_EQ(Price(5).GetFrameFlags(), CCell::kFrameRight | CCell::kFrameBottom);
}

TEST_F(ZGridMessengerTest, OneSideOnlyClearsTheOtherBestPriceAndItsPreviousPrice)
{
    SendDepth({{100.25, 0, 7}, {100.0, 5, 0}});
    // Neither level has an ask size, so the ask side is gone although 100.25 was the best ask a
    // moment ago. The bid must survive that.
    SendDepth({{100.0, 5, 0}, {99.75, 2, 0}});
    EXPECT_EQ(grid->GetBestAsk(), OM_NO_PRICE);
    EXPECT_EQ(grid->GetMarketPrices().previousBestAsk, OM_NO_PRICE);
    EXPECT_EQ(grid->GetBestBid(), 100.0);
    // Null levels (recent trades) and unset sizes are skipped, never read.
    ZDOMDataEx snapshot;
    // The map's key carries the price while the level pointer is null, so reading the level for
    // its sizes would crash.
    snapshot.levels[100.5] = {nullptr, 2.0};
    ZDOMLevel unset;
    unset.price = 99.5;
    snapshot.levels[99.5] = {&unset, 0.0};
    grid->OnDomData(snapshot);
    EXPECT_EQ(grid->GetBestAsk(), 99.5);  // an unset quantity is not 0: a present side
    EXPECT_TRUE(CellAt<CDomCell>(8, eDOM).GetAskText().empty());
}

TEST_F(ZGridMessengerTest, AnAskThatRisesMarksItsRowAndBlinksWhileThePreviousRowStops)
{
    SendDepth({{100.25, 0, 7}, {100.0, 5, 0}});
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    // The blink is set by hand so that the last check of this block means something: without it
    // row 4 would be still whether or not the move of the ask stopped it.
    Price(4).SetBlink(true);
    SendDepth({{100.5, 0, 7}, {100.0, 5, 0}});
    EXPECT_EQ(Flags(3) & CCell::kMovedBestPrice, CCell::kMovedBestPrice);
    EXPECT_TRUE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    EXPECT_TRUE(Price(3).IsBlinking());  // the first toggle at once
    EXPECT_FALSE(Price(4).IsBlinking());

    // An unchanged ask keeps its mark but starts no new blink.
    platform::AdvanceAndPump(4000);
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    SendDepth({{100.5, 0, 6}, {100.0, 5, 0}});
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    EXPECT_EQ(Flags(3) & CCell::kMovedBestPrice, CCell::kMovedBestPrice);

    // Without the last-trade highlight nothing blinks or is marked.
    grid->GetRowSettings().highlightLastTrade = false;
    // The ask rises from 100.5 to 100.75, the same kind of move that marked row 3 above, so the
    // setting alone accounts for the missing mark and timer.
    SendDepth({{100.75, 0, 6}, {100.0, 5, 0}});
    EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kBestPriceBlinkTimer));
    EXPECT_EQ(Flags(2) & CCell::kMovedBestPrice, 0u);
}

TEST_F(ZGridMessengerTest, ACancelledChainOrderIsInTheCancelledSetWhileTheModeSeesTheBatch)
{
    OMOrderStatus& status = orders.Make(L"chain", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5, 1, OM_O_STAT_CANCELLED);
    RecordingMode& mode = InstallMode();
    bool seen = false;
    // The set is read from inside the hook because the grid empties it again before OnOrders
    // returns. Returning the same mode keeps it installed, so the mode change path stays out of
    // this test.
    mode.onGridChanged = [&] {
        seen = grid->GetCancelledChainOrders().contains(L"chain");
        return &mode;
    };
    grid->OnOrders({Record(status, 1)});
    EXPECT_TRUE(seen);
    EXPECT_FALSE(grid->GetCancelledChainOrders().contains(L"chain"));
}

TEST_F(ZGridMessengerTest, ABatchOfInactiveOrdersLetsTheModeHighlightUnlessItIsModeOne)
{
    OMOrderStatus& filled = orders.Make(L"f", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5, 1, OM_O_STAT_FILLED);
    // Each pass installs a fresh mode, which replaces the one before. The log is cleared first and
    // just the highlight entries are counted, so entries from installing and deleting modes do not
    // disturb the result.
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        modeLog.clear();
        InstallMode(id);
        grid->OnOrders({Record(filled)});
        const auto highlights = std::count(modeLog.begin(), modeLog.end(), "mode Highlight 0");
        EXPECT_EQ(highlights, id == 0 ? 1 : 0);
    }

    // A new mode becomes current, the owner hears of it and the new mode highlights.
    RecordingMode& old = InstallMode(0);
    // The new mode is not installed here. The grid takes it over when the hook returns it, so it
    // would leak if the hook were not called.
    auto* next = new RecordingMode("next", modeLog, 2);
    old.onGridChanged = [next] { return next; };
    modeLog.clear();
    owner.calls.clear();
    grid->OnOrders({Record(filled)});
    EXPECT_EQ(grid->GetMode(), next);
    // The order matters: the old mode finishes its own highlight before the new one highlights,
    // and it is deleted last. The reference to the old mode is dead from here on.
    EXPECT_EQ(modeLog,
              (std::vector<std::string>{"mode OnGridChanged", "mode Highlight 0", "next Highlight 0", "mode deleted"}));
    EXPECT_NE(std::find(owner.calls.begin(), owner.calls.end(), "OnGridStateChanged 1"), owner.calls.end());
}

TEST_F(ZGridMessengerTest, OrdersWithoutAStatusOrAPlaceOrderOrAPriceChangeNoCell)
{
    OMOrderStatus bare;  // no place order: no side, no size
    bare.OStat = OM_O_STAT_IN_ORDER_BOOK;
    ZOrderStatus noStatus;
    noStatus.price = 100.0;
    ZOrderStatus noPlaceOrder{&bare, 100.0, 100.0, 0};
    ZOrderStatus noPrice{&bare, OM_NO_PRICE, OM_NO_PRICE, 0};
    // The record without a status comes first and names the same price as the one after it. That
    // the second still reaches its cell shows that a skipped record does not end the batch.
    grid->OnOrders({noStatus, noPlaceOrder, noPrice});
    // Without a side the order goes to the sell column, with nothing to show but its quantity 0.
    EXPECT_TRUE(CellAt<COrderCell>(5, eBuy).IsEmpty());
    EXPECT_EQ(CellAt<COrderCell>(5, eSell).GetQuantityText(), L"0");
    EXPECT_EQ(CellAt<COrderCell>(5, eSell).GetPrimaryIcon(), OrderIcon());
}

TEST_F(ZGridMessengerTest, VolumesNeedTheirFirstFlagAndAConnectedStateChangesNothing)
{
    // The numeric mode makes the cell show the volume as text, which the checks below read. Here
    // 42, the second number of the pair, is the one shown.
    grid->GetRowSettings().tradeVolumeMode = Z_TV_NUMERIC;
    ZVolumeMap volumes;
    volumes.volumes[100.0] = {1, 42};
    grid->OnVolumeData(volumes, false, true);
    EXPECT_TRUE(CellAt<CVolumeCell>(5, eVolume).GetText().empty());
    grid->OnVolumeData(volumes, true, true);
    EXPECT_EQ(CellAt<CVolumeCell>(5, eVolume).GetText(), L"42");

    InstallMode();
    // Installing a mode may write to the log, so it is emptied to leave just what the connection
    // states cause.
    modeLog.clear();
    COrderRoutingConnectionState state;
    state.connected = true;
    grid->OnConnectionState(state);
    EXPECT_TRUE(modeLog.empty());
    state.connected = false;
    // Re-centred: the centre row's price cell becomes current without a press reaching the mode (a press
    // on the price column would take the market mode to browse prices).
    grid->OnConnectionState(state);
    EXPECT_EQ(modeLog, (std::vector<std::string>{"mode Highlight 1"}));
    EXPECT_EQ(grid->CurrentColumn(), grid->GetColumnIndex(ePrice));
    EXPECT_EQ(grid->CurrentRow(), 5);
}

TEST_F(ZGridMessengerTest, AWorkUpFlashesWithThePhaseRestartsOnItsSecondStateAndEndsAtOnce)
{
    // Price cells share one flag word between several marks. The mask keeps the work-up bits, so
    // best price or other marks on the row do not affect the comparisons.
    const auto marks = [&](int row) { return Flags(row) & (CCell::kWorkUp | CCell::kWorkUpPhase); };
    grid->OnWorkUp({100.0, 1 | 8});
    EXPECT_TRUE(grid->IsRunning());
    EXPECT_EQ(grid->GetPhase(), 1);
    EXPECT_EQ(marks(5), 0u);  // hidden in phase 1
    // One period leads from the hidden phase 1 to a phase that shows the marks. The value 1 | 8
    // gives the private mark with the phase flag, whereas the plain 2 below gives the public mark
    // without it.
    platform::AdvanceAndPump(WorkUpTimer::kPeriod);
    EXPECT_EQ(marks(5), CCell::kPrivateWorkUp | CCell::kWorkUpPhase);
    EXPECT_EQ(CellAt<CDomCell>(5, eDOM).GetIndicatorFlags() & CCell::kPrivateWorkUp, CCell::kPrivateWorkUp);

    grid->OnWorkUp({100.0, 2});  // 1 to 2: a restart from phase 1
    EXPECT_EQ(grid->GetPhase(), 1);
    EXPECT_EQ(marks(5), 0u);
    platform::AdvanceAndPump(WorkUpTimer::kPeriod);
    EXPECT_EQ(marks(5), CCell::kPublicWorkUp);

    // A work-up that moves leaves nothing on its old row.
    grid->OnWorkUp({99.5, 2});
    EXPECT_EQ(marks(5), 0u);
    platform::AdvanceAndPump(2 * WorkUpTimer::kPeriod);
    EXPECT_EQ(marks(7), CCell::kPublicWorkUp);

    // The low bits of 5 are neither of the running states 1 and 2 used above. The flash stops
    // inside the call, without waiting for a period, and as no other ladder is flashing the shared
    // timer goes too.
    grid->OnWorkUp({99.5, 5});
    EXPECT_FALSE(grid->IsRunning());
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), 0u);
    EXPECT_EQ(marks(7), 0u);
    // A state of any value: the low three bits count.
    grid->OnWorkUp({99.5, static_cast<std::int8_t>(-8)});
    EXPECT_FALSE(grid->IsRunning());
}

TEST_F(ZGridMessengerTest, TwoLaddersShareOneWorkUpTimer)
{
    // The second ladder listens to the same hub but is told of work-ups directly. As a local it is
    // destroyed before the fixture's hub.
    ZGrid second(grid->GetDefaultColorTable(), 0);
    AddTradingViewColumns(second);
    second.SetMessageSender(&hub);
    grid->OnWorkUp({100.0, 1});
    const UINT_PTR timer = WorkUpTimer::GetSharedTimerId();
    // The second start must join the running timer: the id stays and the count becomes 2. One
    // period then takes both ladders to phase 2 together.
    second.OnWorkUp({100.0, 1});
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), timer);
    EXPECT_EQ(WorkUpTimer::GetRunningCount(), 2);
    platform::AdvanceAndPump(WorkUpTimer::kPeriod);
    EXPECT_EQ(grid->GetPhase(), 2);
    EXPECT_EQ(second.GetPhase(), 2);
    // Stopping one ladder must leave the timer to the other. It ends when the second stops too and
    // no ladder is running.
    grid->OnWorkUp({100.0, 0});
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), timer);
    second.OnWorkUp({100.0, 0});
    EXPECT_EQ(WorkUpTimer::GetSharedTimerId(), 0u);
}

TEST_F(ZGridMessengerTest, MovementMarksPlaceTheOptionValuesOnTheirNearestRows)
{
    OptionProviders providers;
    // The slot picks both the place in the array of prices and the mark: slot 0 gives the upper
    // letter, 1 the lower letter and 2 the bold T. The array keeps the row's price, 100.0, not the
    // 100.1 that was supplied.
    providers.values[2] = {100.1, 0};    // nearest 100.0
    providers.values[1] = {99.5, 2};     // slot 2: the bold T
    providers.values[28] = {100.0, -1};  // no slot: kept nowhere
    hub.SetOptionProviders(&providers, &providers);
    EXPECT_EQ(Price(5).GetMovementMarks(), 0);  // not shown
    grid->SetMarketMovementIndicationVisible(true);
    EXPECT_EQ(grid->GetMarketMovementPrices(), (std::array<double, 3>{100.0, OM_NO_PRICE, 99.5}));
    EXPECT_EQ(Price(5).GetMovementMarks(), CPriceCell::kUpperLetter);
    EXPECT_EQ(Price(7).GetMovementMarks(), CPriceCell::kBoldT);

    providers.values[2] = {100.5, 1};
    // The provider already answers with 100.5 and slot 1, but the marks on the rows are kept until
    // a notification carries the values flag.
    grid->OnOptionProvidersChanged(0);  // neither flag: nothing
    EXPECT_EQ(Price(5).GetMovementMarks(), CPriceCell::kUpperLetter);
    grid->OnOptionProvidersChanged(Z_OPTION_PROVIDER_VALUES);
    EXPECT_EQ(Price(5).GetMovementMarks(), 0);
    EXPECT_EQ(Price(3).GetMovementMarks(), CPriceCell::kLowerLetter);
    // A refill keeps them.
    grid->RecenterOnMarket(false);
    EXPECT_EQ(Price(3).GetMovementMarks(), CPriceCell::kLowerLetter);
    grid->SetMarketMovementIndicationVisible(false);
    EXPECT_EQ(Price(3).GetMovementMarks(), 0);
    // The providers are locals and the hub outlives them, so the hub has to let go of the pointers
    // before they go out of scope.
    hub.SetOptionProviders(nullptr, nullptr);
}

TEST_F(ZGridMessengerTest, GreeksReachTheGreeksColumnOnlyWhileItShows)
{
    OptionProviders providers;
    hub.SetOptionProviders(&providers, &providers);
    const int column = grid->GetColumnIndex(eLastType);
    // The four entries mix two prices on the ladder with one that is missing and one, 250.0, that
    // is on no row. The last entry must still be reached after these two are passed over.
    const SGreeksData greeks[] = {{100.0, 0.5}, {OM_NO_PRICE, 0.1}, {250.0, 0.2}, {99.75, -0.25}};
    grid->GetFlexGrid().PutColHidden(column, true);
    grid->OnGreeks(4, greeks);
    EXPECT_TRUE(CellAt<CGreekCell>(5, eLastType).GetText().empty());
    grid->GetFlexGrid().PutColHidden(column, false);
    // A count of zero, a negative count and a null array each have to leave the column as it is.
    // The column is visible by now, so its being hidden is not what keeps it empty.
    grid->OnGreeks(0, greeks);
    grid->OnGreeks(-3, greeks);
    grid->OnGreeks(4, nullptr);
    EXPECT_TRUE(CellAt<CGreekCell>(5, eLastType).GetText().empty());
    grid->OnGreeks(4, greeks);
    EXPECT_EQ(CellAt<CGreekCell>(5, eLastType).GetText(), L"g50");
    EXPECT_EQ(CellAt<CGreekCell>(6, eLastType).GetText(), L"g-25");
    hub.SetOptionProviders(nullptr, nullptr);
}

TEST_F(ZGridMessengerTest, StudyValuesBecomeStudyMarksThatCycleWhereAPriceHasSeveral)
{
    FakeStudies studies;
    routertest::FakeStudyList& list = *studies.list;
    list.List({1, 2});
    // Both studies have a value at 100.0, so row 5 gets two marks, and row 7 gets one for 99.5.
    // The value without a price gets no row.
    list.Study(1).values = {{100.0, L"a", 0x0000FF}, {99.5, L"b", 0x00FF00}};
    list.Study(2).values = {{100.0, L"c", 0xFF0000}, {OM_NO_PRICE, L"none", 0}};
    studies.Publish();
    {
        // The inner scope ends the processor before the studies whose consumer it was given.
        CStudyValueBoxProcessor processor(studies.consumer, &compression);
        grid->SetStudyValueBoxProcessor(&processor);
        processor.ValuesChanged();
        EXPECT_EQ(Price(5).GetStudyMarks().size(), 2u);
        EXPECT_EQ(Price(7).GetStudyMarks().size(), 1u);
        EXPECT_TRUE(grid->IsTimerRunning(ZGrid::kStudyMarkTimer));
        // Each second moves row 5 on to its next mark, from index 0 to 1 and then back to 0. Row 7
        // has a single mark and stays at index 0.
        platform::AdvanceAndPump(1000);
        EXPECT_EQ(Price(5).GetShownStudyMark(), 1);
        EXPECT_EQ(Price(7).GetShownStudyMark(), 0);
        platform::AdvanceAndPump(1000);
        EXPECT_EQ(Price(5).GetShownStudyMark(), 0);

        list.Study(2).values.clear();
        processor.Clear();
        processor.ValuesChanged();
        EXPECT_EQ(Price(5).GetStudyMarks().size(), 1u);
        EXPECT_EQ(Price(7).GetStudyMarks().size(), 1u);
        // With no price left that has more than one mark there is nothing to cycle, so the timer
        // must stop.
        EXPECT_FALSE(grid->IsTimerRunning(ZGrid::kStudyMarkTimer));
        // The grid holds a plain pointer to the processor, so it is detached before the processor
        // goes out of scope.
        grid->SetStudyValueBoxProcessor(nullptr);
    }
}

TEST_F(ZGridMessengerTest, TheBalloonsAreMadeOnFirstUseAndDroppedWithANewHub)
{
    EXPECT_EQ(grid->GetTransactionBalloon(), nullptr);  // no shell with a site
    IStudyValueBoxBalloon* balloon = grid->GetStudyValueBoxBalloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(grid->GetStudyValueBoxBalloon(), balloon);
    StudyValue value;
    value.label = L"a";
    balloon->Show(POINT{100, 100}, {value});
    EXPECT_TRUE(balloon->IsShown());
    // Setting a hub drops the balloon even when it is the same hub as before. The pointer taken
    // above must not be used after this call.
    grid->SetMessageSender(&hub);
    EXPECT_FALSE(grid->GetStudyValueBoxBalloon()->IsShown());  // a new one
}

TEST_F(ZGridMessengerTest, ARefreshFromTheHubRefillsOrdersDepthVolumesRangeAndPosition)
{
    SendOrders({&orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 99.5, 3)});
    SendDepth({{100.25, 0, 7}, {100.0, 5, 0}});
    hub.OnPriceRange({99.0, 101.0});
    AccountPositionDetails position;
    position.state = 2;
    position.quantity = 2;
    position.averagePrice = 99.6;
    // The range and the position go to the hub, not straight to the grid, because the refresh
    // below can bring back only what the hub has kept.
    hub.OnPosition(position, {});
    grid->GetRowSettings().tradeVolumeMode = Z_TV_NUMERIC;
    ZVolumeMap volumes;
    volumes.volumes[100.0] = {1, 9};
    hub.OnVolumeData(volumes, true, true);

    // Rebuilding empties the cells, which the next check confirms. Filling then puts back the
    // prices from 101.25 down, and the refresh brings the rest, so the later values cannot be
    // leftovers.
    grid->RebuildRowsFrom(0);
    EXPECT_TRUE(CellAt<COrderCell>(7, eBuy).GetOrderIds().empty());
    grid->FillRowsFromPrice(0, 10, 101.25);
    grid->RefreshFromHub();
    EXPECT_EQ(CellAt<COrderCell>(7, eBuy).GetQuantityText(), L"3");
    EXPECT_EQ(CellAt<CDomCell>(4, eDOM).GetAskSize(), 7);
    EXPECT_EQ(CellAt<CVolumeCell>(5, eVolume).GetText(), L"9");
    EXPECT_TRUE(Price(1).HasMarketDownMark());            // the high 101.0
    EXPECT_TRUE(Price(8).HasMarketUpMark());              // the row above the low 99.0
    EXPECT_EQ(Price(6).GetMarker(), CCell::kLongMarker);  // 99.6 at or above: 99.75
    EXPECT_EQ(grid->GetMarkedAveragePriceRow(), 6);
}

TEST_F(ZGridMessengerTest, AnotherAccountRebuildsTheRowsWhereTheyAreWithoutItsOrders)
{
    OMAccount first, second;
    first.AccountID = new OMAcctID(7);
    second.AccountID = new OMAcctID(8);
    hub.OnAccount(&first);
    // 101.5 is one step above the top row of the starting view, so the order gets a cell to look
    // at once the ladder has been scrolled up.
    SendOrders({&orders.Make(L"b", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 101.5, 3)});
    SendDepth({{100.25, 0, 7}, {100.0, 5, 0}});
    grid->ScrollToPrice(102.0);  // off the market's centre
    // The prices are kept while the view is off centre. A rebuild that centred on the market again
    // would give a different list.
    const std::vector<double> prices = RowPrices();
    ASSERT_EQ(CellAt<COrderCell>(RowOf(101.5), eBuy).GetQuantityText(), L"3");

    hub.OnAccount(&second);
    EXPECT_EQ(RowPrices(), prices) << "not centred";
    EXPECT_TRUE(CellAt<COrderCell>(RowOf(101.5), eBuy).GetOrderIds().empty());
    EXPECT_TRUE(CellAt<COrderCell>(RowOf(101.5), eBuy).GetQuantityText().empty());
    EXPECT_EQ(CellAt<CDomCell>(RowOf(100.25), eDOM).GetAskSize(), 7) << "the depth is shown again";
}

namespace {

// The ladder over a hub that a router connects with the test host and its simulated market, the host's
// calls reaching the router through its control face.
class ZGridMessengerHostTest : public ZGridTest {
protected:
    ZGridMessengerHostTest()
    {
        host.currentAccount = vexa::host::HostAccount{};
        host.market = &market;
        host.control = &control;
        // The confirmation arrives within the order call, which lets the test check the order's
        // cell right after PlaceOrder without delivering anything first.
        host.confirmInsideOrderCalls = true;
        // The steps build on each other: the site is set up from the host, the router is given the
        // site, the session is initialised with the router, and only then is it attached to the
        // router.
        site.Init(host.Unknown());
        hostRouter.SetSite(&site);
        const RECT rect{0, 0, 300, 400};
        session.Init(&hostRouter, &neutral, hostParent.Get(), &rect);
        hostRouter.Attach(&session, &neutral);
    }
    // The grid belongs to the base class and would outlive this class's members. It listens to the
    // session, so it is destroyed here, while the session still exists.
    ~ZGridMessengerHostTest() override { grid.reset(); }
    CPriceCell& Price(int row) { return CellAt<CPriceCell>(row, ePrice); }

    vexa::host::TestHost host;
    vexa::host::SimulatedMarket market;
    DornSiteService site;
    DornManager hostRouter{0};
    hubtest::ParentWindow hostParent;
    vexa::host::NeutralView neutral;
    ZShellMgr session;
    // Members are destroyed in reverse order, so the forwarder, declared after the router it
    // refers to, goes before it. The constructor body can already hand out its address because all
    // members exist by then.
    vexa::host::VexaControlForwarder control{hostRouter};
};

}  // namespace

TEST_F(ZGridMessengerHostTest, TheHostsDepthAndOrdersReachTheLadderCells)
{
    ASSERT_TRUE(OpenRows(21));
    grid->SetMessageSender(&session);
    // The symbol goes first because it gives the ladder the prices of its rows; the depth then has
    // rows to land on.
    market.DeliverSymbol(control);
    market.Deliver(control);
    // Bid 4325 and ask 4325.25, five levels of 10 on each side, centred.
    const int bidRow = RowOf(4325.0);
    // The ask is checked on the row above, so the bid must not be on row 0.
    ASSERT_GE(bidRow, 1);
    EXPECT_EQ(grid->GetBestBid(), 4325.0);
    EXPECT_EQ(CellAt<CDomCell>(bidRow, eDOM).GetBidSize(), 10);
    EXPECT_EQ(CellAt<CDomCell>(bidRow - 1, eDOM).GetAskSize(), 10);
    EXPECT_EQ(Price(bidRow).GetIndicatorFlags() & CCell::kBestBidRow, CCell::kBestBidRow);

    ZOrderRequest request;
    request.price = 4324.0;
    request.quantity = 3;
    ASSERT_TRUE(session.PlaceOrder(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, request, 0, 0));
    // The reference is taken once and read again after the market has moved, so it relies on the
    // rows staying where they are in between.
    const COrderCell& cell = CellAt<COrderCell>(RowOf(4324.0), eBuy);
    EXPECT_EQ(cell.GetQuantityText(), L"3");
    EXPECT_EQ(cell.GetOrderIds().size(), 1u);

    // The market falls through the order: it fills, and the depth follows.
    market.Move(-6);
    market.Deliver(control);
    // A filled order leaves its state on the cell although its id is gone, so the cell still shows
    // the fill but no longer holds a working order.
    EXPECT_EQ(cell.GetOrderState(), COrderCell::kFilled);
    EXPECT_TRUE(cell.GetOrderIds().empty());
    EXPECT_EQ(grid->GetBestBid(), 4323.5);
}
