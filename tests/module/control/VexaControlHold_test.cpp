// The host's events from inside the control's calls to it: each is answered at once, changes nothing
// while the call that let it in is on the stack, and applies in order once the trader's action has
// returned; queries answer at once. What relies on an event inside a call (the radial menu's ticket
// that follows the order the host reports entered, the quantity the host sets when asked to reset it)
// reads it once the events are in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "module/hub/ZShellMgr.h"
#include "module/typelib/RecordTexts.h"
#include "platform/com/bstr.h"
#include "shell/ZShell.h"
#include "tests/module/control/ControlFixture.h"

#pragma GCC visibility push(hidden)

namespace controltest {
namespace {

struct HeldRow {
    const char* name;
    const char* method;                                // the host call the event arrives in
    std::function<void(ControlTest&)> act;             // the trader's action that makes the call
    std::function<void(ControlTest&)> send;            // what the host sends from inside it
    std::function<double(ControlTest&)> read;          // what the event changes
    std::function<double(ControlTest&, double)> next;  // its value once the event applies, from the one before
};

void PrintTo(const HeldRow& row, std::ostream* out) { *out << row.name; }

class HeldEventTest : public ControlTest, public ::testing::WithParamInterface<HeldRow> {};

std::vector<HeldRow> HeldRows()
{
    auto fastClick = [](ControlTest& t) { t.Click(*t.Cell(t.Ticks(-3), eBuy)); };
    auto bestBid = [](ControlTest& t) { return t.control->GetHub()->GetDomData()->GetBestBid(); };
    auto moveMarket = [](ControlTest& t) {
        t.market.Move(2);
        t.market.Deliver(*t.control);
    };
    return {
        {"a depth event inside FormatPrice", "FormatPrice", fastClick, moveMarket, bestBid,
         [](ControlTest& t, double bid) { return bid + 2 * t.market.TickSize(); }},
        {"two depth events inside GetCurrentAccount arrive in order", "GetCurrentAccount", fastClick,
         [](ControlTest& t) {
             t.market.Move(3);
             t.market.Deliver(*t.control);
             t.market.Move(-1);
             t.market.Deliver(*t.control);
         },
         bestBid, [](ControlTest& t, double bid) { return bid + 2 * t.market.TickSize(); }},
        {"the quantity inside WriteLog", "WriteLog", fastClick,
         [](ControlTest& t) { EXPECT_EQ(t.control->SetQuantity(17), S_OK); },
         [](ControlTest& t) { return double(t.control->GetShell()->GetQuantity()); },
         [](ControlTest&, double) { return 17.0; }},
        {"preferences inside PlaceOrder", "PlaceOrder", fastClick,
         [](ControlTest& t) {
             TrelvoPrefStruct preferences = TraderPreferences();
             preferences.FastClickMode = Z_FASTCLICK_NONE;
             EXPECT_EQ(t.control->SetPreferences(&preferences), S_OK);
         },
         [](ControlTest& t) { return double(t.control->GetShell()->GetFastClickPreference()); },
         [](ControlTest&, double) { return double(Z_FASTCLICK_NONE); }},
        {"a move of the view inside Balloon.Popup", "Balloon.Popup",
         [](ControlTest& t) {
             t.market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, t.Ticks(-4), OM_NO_PRICE, 1);
             t.market.Deliver(*t.control);
             t.Pump();
             t.MoveTo(*t.OrderIcon(t.Ticks(-4), eBuy));
             t.Advance(1000);
         },
         [](ControlTest& t) {
             RECT rect{0, 0, 330, 600};
             EXPECT_EQ(t.control->Move(&rect), S_OK);
         },
         [](ControlTest& t) {
             RECT r{};
             GetWindowRect(t.control->GetShell()->m_hWnd, &r);
             return double(r.right - r.left);
         },
         [](ControlTest&, double) { return 330.0; }},
    };
}

TEST_P(HeldEventTest, IsAnsweredAtOnceAndAppliesWhenTheTradersActionHasReturned)
{
    const HeldRow& row = GetParam();
    ASSERT_EQ(Open(), S_OK);
    const double before = row.read(*this);
    const double expected = row.next(*this, before);
    bool sent = false;
    double inside = 0.0;
    host.insideCalls[row.method] = [&] {
        if (sent)
            return;
        sent = true;
        row.send(*this);
        inside = row.read(*this);
    };
    row.act(*this);
    ASSERT_TRUE(sent);
    EXPECT_EQ(inside, before);
    EXPECT_EQ(row.read(*this), expected);
}

INSTANTIATE_TEST_SUITE_P(InsideACall, HeldEventTest, ::testing::ValuesIn(HeldRows()),
                         [](const ::testing::TestParamInfo<HeldRow>& info) {
                             return std::string(info.param.method).substr(0, 7) + std::to_string(info.index);
                         });

// Inside a call the host's bad events are refused at once and its queries answer from the view as it is.
TEST_F(ControlTest, InsideACallRefusalsAndQueriesAnswerAtOnce)
{
    ASSERT_EQ(Open(), S_OK);
    const std::wstring guid = market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Ticks(-5), OM_NO_PRICE, 2);
    market.Deliver(*control);
    Pump();
    bool asked = false;
    host.insideCalls["PlaceOrder"] = [&] {
        if (asked)
            return;
        asked = true;
        EXPECT_EQ(control->OnOrderEvent(nullptr, nullptr, 0), E_POINTER);
        TabSettingsStruct tabs[4]{};
        EXPECT_EQ(control->SetTabsSettings(tabs, 3, 0), E_INVALIDARG);
        SymbolInfoStruct empty{};
        empty.Symbol = SysAllocString(L"");
        EXPECT_EQ(control->OnSymbolEvent(&empty), E_INVALIDARG);
        SysFreeString(empty.Symbol);
        const BSTR key = SysAllocString(guid.c_str());
        InternalOrderStatusStruct order{};
        EXPECT_EQ(control->GetOrder(key, &order), S_OK);
        EXPECT_EQ(order.OrderStatus.PlaceOrder.Size, 2);
        FreeRecordTexts(order.OrderStatus);
        SysFreeString(key);
        LONG modified = -1;
        EXPECT_EQ(control->IsQuantityModified(&modified), S_OK);
        EXPECT_EQ(modified, 0);
    };
    Click(*Cell(Ticks(-3), eBuy));
    EXPECT_TRUE(asked);
}

// A host that reports the order it entered from inside PlaceOrder: the radial menu's ticket follows that
// order once the report is in, as it did when the report arrived inside the call.
TEST_F(ControlTest, TheRadialMenusTicketFollowsTheOrderTheHostReportsEnteredInsidePlaceOrder)
{
    ASSERT_EQ(Open(), S_OK);
    host.reportEnteredInsidePlaceOrder = true;
    const POINT centre = *Cell(Ticks(4), ePrice);
    Press(centre, platform::input::Button::Right);
    // The sell limit entry: one sector of seven above the right on the menu's ring.
    const double angle = 2.0 * 3.14159265358979 / 7.0;
    MoveTo(POINT{centre.x + 60, centre.y - 60});
    MoveTo(POINT{centre.x + static_cast<LONG>(120 * std::cos(angle)),
                 centre.y - static_cast<LONG>(120 * std::sin(angle))});
    Release(platform::input::Button::Right);
    const auto placed = host.CallsTo("PlaceOrder");
    ASSERT_EQ(placed.size(), 1u);
    const auto working = market.WorkingOrders();
    ASSERT_EQ(working.size(), 1u);
    IZgMenu* menu = control->GetShell()->GetRadialMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->FindTicket(OrderGuidKey(CString(working[0].guid.c_str())).str()));
}

// A host that sets the quantity from inside ResetQuantityToDefault is told the quantity it set.
TEST_F(ControlTest, TheQuantityTheHostSetsWhenAskedToResetItIsTheOneReported)
{
    ASSERT_EQ(Open(), S_OK);
    host.insideCalls["ResetQuantityToDefault"] = [this] { control->SetQuantity(9); };
    Click(*Child(2848));  // the order-size label
    const auto reported = host.CallsTo("ChangeDefaultQuantity");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back().arguments[0].Integer(), 9);
    EXPECT_EQ(control->GetShell()->GetQuantity(), 9);
}

}  // namespace
}  // namespace controltest

#pragma GCC visibility pop
