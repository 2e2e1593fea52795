// The second family of interaction modes: how a ladder enters it, its closed transitions, the presses of
// its base mode, the browse-order mode's highlight and walk to the nearest order, the dynamic mode's
// market following, and the base mode's drag pictures, against a ladder of prices 15 down to 9.
#include <gtest/gtest.h>

#include "grid/CPriceCell.h"
#include "grid/CZGridTrelvoBrowseOrderMode.h"
#include "grid/CZGridTrelvoDynamicMode.h"
#include "grid/CZGridTrelvoMode.h"
#include "platform/gdi/screen.h"
#include "tests/grid/TrelvoModeFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

class CZGridTrelvoModesTest : public TrelvoModeTest {
protected:
    // Buy and sell limit orders at 12, a buy at 14.
    void SendOrdersAt12And14()
    {
        SendOrders({&Limit(L"b12", OM_ORDER_SIDE_BUY, 12), &Limit(L"s12", OM_ORDER_SIDE_SELL, 12),
                    &Limit(L"b14", OM_ORDER_SIDE_BUY, 14)});
    }
    static bool Announced(const std::vector<std::string>& calls) { return Called(calls, "OnFocusInTrelvoMode"); }
    IZGridMode* Click(EColumnType type, double price)
    {
        IZGridMode* before = Mode();
        Run([&](IZGridMode& mode) { return mode.OnCellClick(type, RowOf(price)); });
        return before;
    }
};

}  // namespace

TEST_F(CZGridTrelvoModesTest, ALadderEntersTheFamilyByItsInitialIdOrBySetModeWithoutAMode)
{
    // The first re-centre: the base mode for 9, 11, 12 and 13 (none of which it leaves here), the market
    // mode for 10 and every other id.
    const struct {
        int initial;
        int mode;
    } initials[] = {{9, 9}, {11, 9}, {12, 9}, {13, 9}, {10, 0}, {0, 0}, {14, 0}};
    for (const auto& c : initials) {
        Remake(c.initial);
        const auto calls = OwnerCallsOf([&] {
            ASSERT_TRUE(OpenRows(7));
            SendSymbol(1.0, 12.0);
        });
        EXPECT_EQ(ModeId(), c.mode) << c.initial;
        EXPECT_EQ(Announced(calls), c.mode == 9) << c.initial;
    }
    // SetMode on a ladder without a mode (its window not made yet, so no re-centre has run) makes the
    // family's base mode first; an id of no family makes nothing.
    const struct {
        int id;
        bool result;
        int mode;
    } requests[] = {{9, true, 9}, {10, true, 10}, {11, false, 9}, {13, false, 9}, {14, false, -1}, {-1, false, -1}};
    for (const auto& c : requests) {
        Remake(0);
        grid->SetCallbacks(nullptr, nullptr, owner.All(), &compression);
        const auto calls = OwnerCallsOf([&] { EXPECT_EQ(grid->SetMode(c.id), c.result) << c.id; });
        EXPECT_EQ(ModeId(), c.mode) << c.id;
        if (c.mode != -1) {
            EXPECT_EQ(CurrentType(), eDOM) << c.id;
        }
        if (c.result) {
            EXPECT_EQ(calls.back(), "OnModifyModeChanged 0") << c.id;
        }
    }
}

TEST_F(CZGridTrelvoModesTest, TheFamiliesAreClosedToEachOther)
{
    for (int id = 0; id <= 8; ++id) {
        const auto calls = OwnerCallsOf([&] { EXPECT_FALSE(grid->SetMode(id)) << id; });
        EXPECT_EQ(ModeId(), 9) << id;
        EXPECT_TRUE(Announced(calls)) << id;
    }
    Remake(0);
    ASSERT_TRUE(OpenRows(7));
    SendSymbol(1.0, 12.0);
    for (int id = 9; id <= 14; ++id) {
        EXPECT_FALSE(grid->SetMode(id)) << id;
        EXPECT_EQ(ModeId(), 0) << id;
    }
}

TEST_F(CZGridTrelvoModesTest, TransitionsInsideTheFamily)
{
    SendOrdersAt12And14();
    // From each mode, entered on the row of 12 (orders on both sides) or of 11 (none); the request; the
    // mode and column after it, whether a new object was made and whether the family announced itself.
    const struct {
        int from;
        double row;
        int request;
        int mode;
        EColumnType column;
        bool fresh;
        bool announces;
    } cases[] = {
        {9, 12, 9, 9, eDOM, false, true},     {9, 12, 10, 10, eDOM, true, true},
        {9, 12, 11, 11, eBuy, true, false},   {9, 12, 12, 12, eSell, true, false},
        {9, 12, 13, 9, eDOM, false, true},    {9, 12, 0, 9, eDOM, false, true},
        {9, 12, 14, 9, eDOM, false, true},    {9, 11, 11, 9, eDOM, false, false},
        {9, 11, 12, 9, eDOM, false, false},   {10, 12, 9, 9, eDOM, true, true},
        {10, 12, 10, 10, eDOM, false, true},  {10, 12, 11, 11, eBuy, true, false},
        {10, 12, 12, 12, eSell, true, false}, {10, 12, 13, 10, eDOM, false, true},
        {10, 11, 12, 10, eDOM, false, false}, {11, 12, 9, 9, eDOM, true, true},
        {11, 12, 10, 10, eDOM, true, true},   {11, 12, 11, 11, eBuy, false, false},
        {11, 12, 12, 12, eSell, true, false}, {11, 12, 7, 11, eBuy, false, false},
        {12, 12, 11, 11, eBuy, true, false},  {12, 12, 12, 12, eSell, false, false},
        {12, 12, 0, 12, eSell, false, false}, {11, 12, 13, 13, eBuy, true, false},
        {12, 12, 13, 13, eSell, true, false},
    };
    for (const auto& c : cases) {
        Remake(9);
        ASSERT_TRUE(OpenRows(7));
        SendSymbol(1.0, 12.0);
        SendOrdersAt12And14();
        SelectRow(c.row);
        grid->SetCurrentColumn(grid->GetColumnIndex(eDOM));
        if (c.from != 9) {
            ASSERT_TRUE(grid->SetMode(c.from)) << c.from;
        }
        const IZGridMode* before = Mode();
        const auto calls = OwnerCallsOf([&] { EXPECT_EQ(grid->SetMode(c.request), c.mode == c.request); });
        const std::string what = std::to_string(c.from) + " -> " + std::to_string(c.request);
        EXPECT_EQ(ModeId(), c.mode) << what;
        EXPECT_EQ(CurrentType(), c.column) << what;
        EXPECT_EQ(Mode() != before, c.fresh) << what;
        EXPECT_EQ(Announced(calls), c.announces) << what;
        EXPECT_EQ(CurrentPrice(), c.row) << what;
    }
}

TEST_F(CZGridTrelvoModesTest, PressesInTheBaseModeBrowseOnlyCellsThatHoldOrders)
{
    SendOrdersAt12And14();
    grid->SetCurrentColumn(grid->GetColumnIndex(eDOM));
    // A press on a buy cell without buy orders changes neither the mode nor the column, and announces
    // nothing.
    IZGridMode* base = Mode();
    auto calls = OwnerCallsOf([&] { Click(eBuy, 13); });
    EXPECT_EQ(Mode(), base);
    EXPECT_EQ(CurrentType(), eDOM);
    EXPECT_FALSE(Announced(calls));
    // ePrice and eDOM become the current column, eVolume does not.
    Click(ePrice, 10);
    EXPECT_EQ(CurrentType(), ePrice);
    Click(eVolume, 11);
    EXPECT_EQ(CurrentType(), ePrice);
    EXPECT_EQ(CurrentPrice(), 11);
    Click(eDOM, 11);
    EXPECT_EQ(CurrentType(), eDOM);
    EXPECT_EQ(Mode(), base);
    // A sell cell with orders browses them; a press on a price cell goes back to the base mode on eDOM.
    Click(eSell, 12);
    EXPECT_EQ(ModeId(), 12);
    EXPECT_EQ(CurrentType(), eSell);
    EXPECT_TRUE(IsActive(12, eSell));
    Click(ePrice, 10);
    EXPECT_EQ(ModeId(), 9);
    EXPECT_EQ(CurrentType(), eDOM);
    EXPECT_EQ(CurrentPrice(), 10);
    EXPECT_FALSE(IsActive(12, eSell));
}

TEST_F(CZGridTrelvoModesTest, TheBrowseModeWalksToTheNearestOrderAndLeavesWhenTheOrdersGo)
{
    SendOrders({&Limit(L"b10", OM_ORDER_SIDE_BUY, 10), &Limit(L"b14", OM_ORDER_SIDE_BUY, 14),
                &Limit(L"b15", OM_ORDER_SIDE_BUY, 15)});
    // On an empty row the highlight moves to the nearest row with orders, the higher price on a tie.
    const struct {
        double from;
        double to;
    } walks[] = {{12, 14}, {11, 10}, {13, 14}, {9, 10}};
    for (const auto& c : walks) {
        SelectRow(c.from);
        grid->SetCurrentColumn(grid->GetColumnIndex(eBuy));
        auto mode = std::make_unique<CZGridTrelvoBrowseOrderMode>(*grid, 11);
        CZGridTrelvoBrowseOrderMode* entered = mode.get();
        grid->Modes().Install(mode.release());
        grid->Modes().Call([entered](IZGridMode&) { entered->Enter(); });
        EXPECT_EQ(CurrentPrice(), c.to) << c.from;
        EXPECT_TRUE(IsActive(c.to, eBuy)) << c.from;
        Mode()->Highlight(false);
    }
    // When the browsed order goes, the next change of the grid goes back to the base mode on eDOM.
    SelectRow(14);
    ASSERT_EQ(ModeId(), 11);
    Mode()->Highlight(true);
    SendOrders({&orders.Make(L"b14", OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, 14, 1, OM_O_STAT_CANCELLED)});
    EXPECT_EQ(ModeId(), 9);
    EXPECT_EQ(CurrentType(), eDOM);
    EXPECT_FALSE(IsActive(14, eBuy));
}

TEST_F(CZGridTrelvoModesTest, AHighlightThatFindsNoOrderSwitchesToTheBaseModeInsideTheCall)
{
    SendOrdersAt12And14();
    SelectRow(14);
    ASSERT_TRUE(grid->SetMode(11));
    // The cells forget their orders while the hub still lists them: the next highlight finds none on
    // any row and replaces the mode from inside the highlight.
    for (double price : {12.0, 14.0})
        CellAt<COrderCell>(RowOf(price), eBuy).GetOrderIds().clear();
    grid->BeginUpdate();
    grid->EndUpdate();
    EXPECT_EQ(ModeId(), 9);
    EXPECT_EQ(CurrentType(), eDOM);
}

TEST_F(CZGridTrelvoModesTest, BrowsingAStopLimitOrderMarksTheRowOfItsLimitPrice)
{
    OMOrderStatus& stopLimit = orders.Make(L"sl", OM_ORDER_TYPE_STOP_LIMIT, OM_ORDER_SIDE_BUY, 14);
    stopLimit.PlaceOrder->SetSecondaryPrice(13);
    SendOrders({&stopLimit});
    SelectRow(14);
    ASSERT_TRUE(grid->SetMode(11));
    EXPECT_EQ(As<CZGridTrelvoBrowseOrderMode>().GetSecondPriceRow(), RowOf(13));
    EXPECT_TRUE(CellAt<CPriceCell>(RowOf(13), ePrice).IsLimitPrice());
    ASSERT_TRUE(grid->SetMode(9));
    EXPECT_FALSE(CellAt<CPriceCell>(RowOf(13), ePrice).IsLimitPrice());
}

TEST_F(CZGridTrelvoModesTest, TheFocusAnnouncementGivesBackOnlyACaptureItFound)
{
    // The owner moves the focus and drops the capture inside the callback.
    struct FocusMovingOwner : RecordingGridOwner {
        void OnFocusInTrelvoMode() override
        {
            RecordingGridOwner::OnFocusInTrelvoMode();
            ::SetFocus(focus);
            ::ReleaseCapture();
            if (takeCapture)
                ::SetCapture(focus);
        }
        HWND focus = nullptr;
        bool takeCapture = false;
    } mover;
    mover.focus = Make(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, parent_);
    grid->SetCallbacks(nullptr, nullptr, mover.All(), &compression);
    const HWND flex = grid->GetFlexWindow();
    ::SetCapture(flex);
    EXPECT_FALSE(grid->SetMode(13));
    EXPECT_EQ(::GetCapture(), flex);
    EXPECT_EQ(::GetFocus(), mover.focus);
    // Without a capture before, the owner's own capture stays.
    ::ReleaseCapture();
    mover.takeCapture = true;
    EXPECT_FALSE(grid->SetMode(13));
    EXPECT_EQ(::GetCapture(), mover.focus);
    ::ReleaseCapture();
}

TEST_F(CZGridTrelvoModesTest, TheDynamicModeAsksTheOwnerToScrollByTheStepsTheCentreMoved)
{
    ASSERT_TRUE(grid->SetMode(10));
    compression.SetTickSize(1.0);
    compression.SetRatio(5);
    ASSERT_EQ(grid->GetStep(), 5.0);
    const auto scrolls = [&](double bid) {
        std::vector<std::string> asked;
        for (const std::string& call : OwnerCallsOf([&] { SendDepth({{bid, 5, 0}, {bid + 1, 0, 5}}); }))
            if (call.rfind("ScrollLadder", 0) == 0)
                asked.push_back(call);
        return asked;
    };
    auto& dynamic = As<CZGridTrelvoDynamicMode>();
    EXPECT_TRUE(scrolls(12).empty());  // the first centre, 13, is only remembered
    EXPECT_EQ(dynamic.GetLastCentre(), 13);
    // 2.6 steps scroll 3; 0.4 steps scroll nothing and are remembered, so 0.4 more scroll nothing.
    EXPECT_EQ(scrolls(25), std::vector<std::string>{"ScrollLadder 3 0"});
    EXPECT_TRUE(scrolls(27).empty());
    EXPECT_TRUE(scrolls(29).empty());
    EXPECT_EQ(scrolls(16), std::vector<std::string>{"ScrollLadder -3 0"});
    // Without a step the centre is neither followed nor remembered.
    compression.SetTickSize(0.0);
    EXPECT_TRUE(scrolls(40).empty());
    EXPECT_EQ(dynamic.GetLastCentre(), 17);
}

TEST_F(CZGridTrelvoModesTest, TheDynamicModesCentreIsTheDepthsElseTheLastPrice)
{
    ASSERT_TRUE(grid->SetMode(10));
    auto& dynamic = As<CZGridTrelvoDynamicMode>();
    compression.SetTickSize(1.0);
    SendDepth({{11, 5, 0}, {12, 0, 5}});
    EXPECT_EQ(dynamic.CentrePrice(), 12);
    // A snapshot without a bid or an ask: its last trade.
    SendDepth({{11, 5, 0}}, 10.0);
    EXPECT_EQ(dynamic.CentrePrice(), 11);
    SendDepth({}, 10.0);
    EXPECT_EQ(dynamic.CentrePrice(), 10);
    compression.SetTickSize(0.0);
    EXPECT_EQ(dynamic.CentrePrice(), OM_NO_PRICE);
    compression.SetTickSize(1.0);
    grid->SetMessageSender(nullptr);
    EXPECT_EQ(dynamic.CentrePrice(), OM_NO_PRICE);
}

TEST_F(CZGridTrelvoModesTest, ADragShowsThePictureOfTheColumnUnderTheCursorAndPutsTheColumnBack)
{
    owner.canStartDrag = true;
    owner.clickBuy = ZOrderType::Limit(false, false, false);
    owner.clickSell = ZOrderType::Stop(false, false);
    SelectRow(12);
    const int dom = grid->GetColumnIndex(eDOM), sell = grid->GetColumnIndex(eSell), buy = grid->GetColumnIndex(eBuy);
    grid->SetCurrentColumn(dom);
    grid->StartDrag(dom, RowOf(12));
    ASSERT_TRUE(grid->IsDragging());
    auto& base = As<CZGridTrelvoMode>();
    const IImageList* list = base.GetDragImages().GetImageList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_TRUE(list->IsAlpha());
    EXPECT_EQ(list->GetImageSize().cy, grid->GetRowHeight(0));
    EXPECT_GE(list->GetImageSize().cx, grid->GetColumnWidth(buy) + 2 * 16);
    for (int image = 0; image < CZGridTrelvoMode::kImages; ++image)
        EXPECT_EQ(base.GetImageIndex(image), image);
    EXPECT_EQ(base.GetCurrentImage(), 0);
    EXPECT_EQ(base.GetDragImages().GetCurrentImage(), 0);

    // Over the depth column the first move leaves picture 0; over the order columns the cell under the
    // cursor is the drop target; outside the ladder no column is current.
    ASSERT_FALSE(grid->IsBuyColumnFirst());
    const struct {
        int column;
        int image;
    } moves[] = {{dom, 1}, {sell, 2}, {-1, 1}, {buy, 3}, {-1, 4}, {dom, 4}};
    for (const auto& move : moves) {
        const auto calls = OwnerCallsOf([&] { grid->DragOver(move.column, move.column == -1 ? -1 : RowOf(12)); });
        EXPECT_EQ(base.GetCurrentImage(), move.image) << move.column;
        EXPECT_EQ(base.GetDragImages().GetCurrentImage(), move.image) << move.column;
        EXPECT_EQ(grid->CurrentColumn(), move.column);
        EXPECT_EQ(IsActive(12, eSell), move.column == sell) << move.column;
        EXPECT_EQ(IsActive(12, eBuy), move.column == buy) << move.column;
        if (move.column == sell || move.column == buy) {
            EXPECT_NE(std::find(calls.begin(), calls.end(), "OnGridStateChanged 0"), calls.end());
        }
    }
    grid->DragOver(-1, -1);
    grid->CancelDrag();
    EXPECT_EQ(grid->CurrentColumn(), dom);
    EXPECT_FALSE(base.IsDragging());
    EXPECT_EQ(base.GetDragImages().GetImageList(), nullptr);
}

TEST_F(CZGridTrelvoModesTest, WithoutA32BitDisplayThePicturesAreColourKeyed)
{
    platform::gdi::ScreenSettings screen;
    screen.bitsPerPixel = 16;
    platform::gdi::ScopedScreenSettings sixteenBits(screen);
    owner.canStartDrag = true;
    grid->SetCurrentColumn(grid->GetColumnIndex(eDOM));
    grid->StartDrag(grid->CurrentColumn(), grid->CurrentRow());
    const IImageList* list = As<CZGridTrelvoMode>().GetDragImages().GetImageList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsAlpha());
    EXPECT_EQ(list->GetMaskColor(), grid->GetColorTable().colors[eMaskColor]);
    grid->CancelDrag();
}

TEST_F(CZGridTrelvoModesTest, ABaseModeMadeDuringAnotherModesDragTakesNoPartInItAndKeepsItsColumn)
{
    SendOrdersAt12And14();
    owner.canStartDrag = true;
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropped" : "cancelled");
        SelectRow(12);
        ASSERT_TRUE(grid->SetMode(11));
        grid->StartDrag(grid->CurrentColumn(), grid->CurrentRow());
        ASSERT_TRUE(grid->IsDragging());
        ASSERT_TRUE(grid->SetMode(9));
        const auto& base = As<CZGridTrelvoMode>();
        // Over an order column and then outside the ladder: the drag is not the base mode's.
        grid->DragOver(grid->GetColumnIndex(eSell), RowOf(12));
        grid->DragOver(-1, -1);
        EXPECT_EQ(CurrentType(), eDOM);
        EXPECT_FALSE(IsActive(12, eSell));
        EXPECT_EQ(base.GetCurrentImage(), CZGridTrelvoMode::kImages);
        drop ? grid->Drop(-1, -1) : grid->CancelDrag();
        EXPECT_FALSE(grid->IsDragging());
        EXPECT_EQ(ModeId(), 9);
        EXPECT_EQ(CurrentType(), eDOM);
    }
}

TEST_F(CZGridTrelvoModesTest, ADragWhosePicturesCannotBeMadeGoesOnWithoutThem)
{
    owner.canStartDrag = true;
    grid->SetRowHeight(0, 0);  // pictures of no height
    const int dom = grid->GetColumnIndex(eDOM), sell = grid->GetColumnIndex(eSell);
    grid->SetCurrentColumn(dom);
    grid->StartDrag(dom, grid->CurrentRow());
    ASSERT_TRUE(grid->IsDragging());
    auto& base = As<CZGridTrelvoMode>();
    EXPECT_EQ(base.GetDragImages().GetImageList(), nullptr);
    for (int image = 0; image < CZGridTrelvoMode::kImages; ++image)
        EXPECT_EQ(base.GetImageIndex(image), -1);
    grid->DragOver(sell, grid->CurrentRow());
    EXPECT_EQ(grid->CurrentColumn(), sell);
    EXPECT_FALSE(base.GetDragImages().IsShown());
    grid->CancelDrag();
    EXPECT_EQ(grid->CurrentColumn(), dom);
}

TEST(CZGridTrelvoModeImages, ThePictureFollowsTheColumnUnderTheCursor)
{
    const struct {
        EColumnType type;
        bool buyFirst;
        int current;
        int image;
    } cases[] = {
        {eSell, false, 0, 2}, {eSell, true, 0, 3}, {eBuy, false, 1, 3},        {eBuy, true, 4, 2},
        {eDOM, false, 0, 1},  {eDOM, false, 2, 1}, {Z_NO_COLUMN, false, 3, 4}, {ePrice, true, 4, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZGridTrelvoMode::ImageForColumn(c.type, c.buyFirst, c.current), c.image)
            << c.type << " " << c.buyFirst << " " << c.current;
}

#pragma GCC visibility pop
