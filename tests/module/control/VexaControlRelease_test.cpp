// A host lets go of its last reference to the control inside a call the control makes to it, from every
// method the control calls: the view goes once the call's entry has ended, the trader's actions that
// follow find nothing of it, and the control lets go of everything it held of the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// The rows' windows first: their balloons are of the toolkit's default visibility, which the ladder's
// hidden headers would take away.
#include "controls/ZSplitterRow.h"
#include "panel/ZCancelControlRow.h"
#include "panel/ZChainButton.h"
#include "panel/ZOrderSpecialPropertiesControlRow.h"
#include "panel/ZPositionInformationRow.h"
#include "panel/ZQtyControlRow.h"
#include "popups/ZTabControlRow.h"

#include "grid/ZGrid.h"
#include "platform/com/com_object.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"
#include "tests/module/control/ControlFixture.h"
#include "tests/module/router/FakeHostManager.h"
#include "tests/module/router/StudyFakes.h"

#pragma GCC visibility push(hidden)

namespace controltest {
namespace {

using platform::input::Button;

// Gives the handles of the windows at the top level, walked in z-order. A set drops that order, so
// two results compare equal even if windows were raised in between.
std::set<HWND> TopLevelWindows()
{
    std::set<HWND> windows;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
        windows.insert(w);
    return windows;
}

// The centre of a window in screen coordinates, which is what the mouse helpers take here. A
// window from x 100 to 151 gives 125, as the division drops the half.
POINT Middle(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Declared ahead because the two types need each other: the fixture takes Row as its parameter
// type, and Row's functions take the fixture.
struct Row;

// Adds to the control fixture the ways to find, prepare and act on the parts of the view that the
// rows below name. The helpers that look into the shell need an open view, so they belong before
// the release or in the action that brings it about.
class ReleaseTest : public ControlTest, public ::testing::WithParamInterface<Row> {
public:
    // The rows of one of the view's panels that is of the type.
    template <typename Row>
    Row* PanelRow(int type)
    {
        // Row is the template's parameter here, not the test's struct. Panel A is tried before
        // panel B; a missing panel or a row of another class is passed over. The helpers below
        // dereference the result, so the row must be in one of the panels.
        ZShell* shell = control->GetShell();
        for (IZTrelvoCtrlPanel* panel : {shell->GetPanelA(), shell->GetPanelB()})
            if (Row* row = panel ? dynamic_cast<Row*>(panel->GetRow(type)) : nullptr)
                return row;
        return nullptr;
    }
    HWND ChildWindow(int controlId) const
    {
        for (HWND window : ViewWindows())
            if (GetDlgCtrlID(window) == controlId)
                return window;
        return nullptr;
    }
    POINT CancelButton(ZCancelControlRow::Child child)
    {
        return Middle(PanelRow<ZCancelControlRow>(1)->Button(child).GetWindowHandle());
    }
    ZOrderSpecialPropertiesControlRow& SpecialProperties() { return *PanelRow<ZOrderSpecialPropertiesControlRow>(3); }
    POINT Tab(int index)
    {
        // A cast to a reference throws std::bad_cast if the tab row is of another class, so a
        // wrong view ends the test instead of leading to a click elsewhere.
        ZUpperTab& strip = dynamic_cast<ZTabControlRow&>(*control->GetShell()->GetTabRow()).GetStrip();
        const RECT r = strip.GetItem(index).rect;
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The item's rectangle is in the strip's client coordinates, so the point must be
        // converted before it can be clicked.
        ClientToScreen(strip.m_hWnd, &p);
        return p;
    }
    POINT PositionRow()
    {
        return Middle(dynamic_cast<ZPositionInformationRow&>(*control->GetShell()->GetPositionRow()).m_hWnd);
    }
    // The host's studies: one with a value at the price, through the host's providers manager.
    void StudyAt(double price)
    {
        // The member keeps a reference, so the fake manager outlives this helper whatever the
        // control does with its own.
        studies = new routertest::FakeHostManager;
        CComPtr<routertest::FakeStudyList> list = new routertest::FakeStudyList;
        studies->list = list;
        studies->settings = new routertest::FakeStudySettings;
        list->List({1});
        // One study with a single value. The row that uses it hovers the mark at Ticks(1), so the
        // price passed in has to be that same tick.
        list->Study(1).values = {{price, L"a", 0x0000FF}};
        control->SetProvidersManager(studies);
    }
    CComPtr<routertest::FakeHostManager> studies;

    // A working buy order of the host's, shown by the ladder.
    void WorkingBuy(int ticks)
    {
        // The order first exists in the market; Deliver sends it to the control and Pump lets the
        // view handle the messages that follow. Negative ticks lie below the bid.
        market.Place(OM_ORDER_TYPE_LIMIT, OM_ORDER_SIDE_BUY, Ticks(ticks), OM_NO_PRICE, 2);
        market.Deliver(*control);
        Pump();
    }
    void FastClicksOff()
    {
        // Starts from the trader's usual preferences, so the fast-click mode is the one setting
        // changed here.
        TrelvoPrefStruct preferences = TraderPreferences();
        preferences.FastClickMode = Z_FASTCLICK_NONE;
        control->SetPreferences(&preferences);
        Pump();
    }
    void SendCancelReport()
    {
        CancelReportStruct report{1, 1, 1, 1, 1, 1, 1};
        control->OnCancelReportEvent(&report);
        Pump();
    }
    // A new choice in one of the row's combos: opened by a click, the next entry taken with the keys.
    void NextChoice(HWND combo)
    {
        Click(Middle(combo));
        Key(VK_DOWN);
        Key(VK_RETURN);
    }
    // The radial menu opened by a right press held on the price column four ticks above the bid.
    POINT OpenRadialMenu()
    {
        // Returns with the right button still down. A caller that wants an entry moves from the
        // returned centre and releases; the rows that need just the opening leave the button held.
        const POINT centre = *Cell(Ticks(4), ePrice);
        Press(centre, Button::Right);
        return centre;
    }
    // The pointer's rest time comes from the system's setting, not a constant. Callers advance 10
    // ms beyond it: with a setting of 400 they wait 410, enough for the hover to count.
    int HoverTime()
    {
        UINT milliseconds = 0;
        SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &milliseconds, 0);
        return static_cast<int>(milliseconds);
    }

    // What the trader does afterwards, at the places the view had: a fast click, a drag, a right click,
    // keys, the wheel, a hover and a click on every window of the view.
    struct Places {
        POINT buy{}, lower{}, price{};
        std::vector<POINT> windows;
    };
    // Must run before the release, as the cells and windows can't be looked up once the view has
    // gone. The fixed points stand in where the ladder has no such cell, as in the row that
    // remembers before the control is opened.
    Places Remember()
    {
        Places places;
        places.buy = Cell(Ticks(-2), eBuy).value_or(POINT{100, 300});
        places.lower = Cell(Ticks(-4), eBuy).value_or(POINT{100, 340});
        places.price = Cell(Ticks(1), ePrice).value_or(POINT{200, 300});
        for (HWND window : ViewWindows())
            places.windows.push_back(Middle(window));
        return places;
    }
    // Works from remembered screen points and plain input alone, without asking the control or its
    // shell for anything, because by now both should be gone. Input that still reached part of the
    // old view would show up here.
    void ActOn(const Places& places)
    {
        Click(places.buy);
        Drag(places.buy, places.lower);
        Click(places.lower, Button::Right);
        Key(VK_UP);
        Key('5');
        Key(VK_RETURN);
        Key(VK_ESCAPE);
        Wheel(places.price, 2);
        MoveTo(places.lower);
        Advance(HoverTime() + 10);
        for (const POINT& p : places.windows)
            Click(p);
        Advance(11000);  // every timer of the view would have fired
    }
};

// One host method and the way to make the control call it. The test runs beforeOpen, then Open,
// then setUp, and arms the release just before act. The method's text both arms the release and
// names the test, so it must be unique among the rows; the action is for the failure messages.
struct Row {
    const char* method;
    const char* action;
    std::function<void(ReleaseTest&)> setUp;  // what the view shows first; may be empty
    std::function<void(ReleaseTest&)> act;
    std::function<void(ReleaseTest&)> beforeOpen = nullptr;  // what the host hands the control first
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace;
// without it a failure would print the struct's bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.method << ": " << row.action; }

// Several rows share an action, because one click makes a chain of host calls and the release is
// tried in each of them. A fast click, for example, serves FormatPrice, WriteLog,
// GetCurrentAccount and PlaceOrder.
std::vector<Row> Rows()
{
    auto fastClick = [](ReleaseTest& t) { t.Click(*t.Cell(t.Ticks(-3), eBuy)); };
    // Hovers the buy icon three ticks below the bid, so a working order must have been placed
    // there first, at the same -3 that workingOrder uses.
    auto hoverOrder = [](ReleaseTest& t) {
        t.MoveTo(*t.OrderIcon(t.Ticks(-3), eBuy));
        t.Advance(t.HoverTime() + 10);
    };
    auto workingOrder = [](ReleaseTest& t) { t.WorkingBuy(-3); };
    // Captures by value, as do the other lambdas that use these helpers: they run long after Rows
    // has returned, when references to its locals would dangle.
    auto tipShown = [=](ReleaseTest& t) {
        t.WorkingBuy(-3);
        hoverOrder(t);
    };
    auto secondTab = [](ReleaseTest& t) { t.Click(t.Tab(1)); };
    auto chainButton = [](ReleaseTest& t) { t.Click(Middle(t.SpecialProperties().ChainButton().m_hWnd)); };
    auto orderSizeLabel = [](ReleaseTest& t) { t.Click(*t.Child(ZQtyControlRow::kLabelId)); };
    auto radialMenu = [](ReleaseTest& t) { t.OpenRadialMenu(); };
    // In the first row the action is Open itself, since the control makes that call while it is
    // being initialized.
    return {
        {"InitDornConvertUtility", "the host initializes the control", nullptr, [](ReleaseTest& t) { t.Open(); }},
        {"GetColor", "a click on the second tab, whose colour scheme is new", nullptr, secondTab},
        {"ChangeActiveTab", "a click on the second tab", nullptr, secondTab},
        {"ChangeSymbol", "a click on the second tab, which holds another instrument", nullptr, secondTab},
        {"FormatPrice", "a fast click in the buy column (the order's price in the log line)", nullptr, fastClick},
        {"WriteLog", "a fast click in the buy column (its order-action log line)", nullptr, fastClick},
        {"GetCurrentAccount", "a fast click in the buy column (the view-only check)", nullptr, fastClick},
        {"PlaceOrder", "a fast click in the buy column", nullptr, fastClick},
        {"ShowMessageBox", "a fast click with a view-only account, refused",
         [](ReleaseTest& t) {
             // The flag is set before the account is sent, so the control has a view-only account
             // by the time of the click.
             t.host.currentAccount->viewOnly = true;
             t.host.SendAccount();
         },
         fastClick},
        {"ModifyOrder", "a working order dragged one row down",
         [=](ReleaseTest& t) {
             workingOrder(t);
             // With fast clicks on, a press in the buy column places an order; they are turned off
             // so that the drag takes hold of the working order.
             t.FastClicksOff();
         },
         [](ReleaseTest& t) { t.Drag(*t.Cell(t.Ticks(-3), eBuy), *t.Cell(t.Ticks(-4), eBuy)); }},
        {"CancelOrder", "a right click on a working order",
         [=](ReleaseTest& t) {
             workingOrder(t);
             t.FastClicksOff();
         },
         [](ReleaseTest& t) { t.Click(*t.Cell(t.Ticks(-3), eBuy), Button::Right); }},
        {"CancelOrders", "a click on cancel buys", [](ReleaseTest& t) { t.SendCancelReport(); },
         [](ReleaseTest& t) { t.Click(t.CancelButton(ZCancelControlRow::kCancelBuys)); }},
        {"CancelAllLiquidateAll", "a click on liquidate", [](ReleaseTest& t) { t.SendCancelReport(); },
         [](ReleaseTest& t) { t.Click(t.CancelButton(ZCancelControlRow::kLiquidate)); }},
        {"LiquidateMenuPopup", "a right click on the position row", nullptr,
         [](ReleaseTest& t) { t.Click(t.PositionRow(), Button::Right); }},
        {"ChangeDefaultQuantity", "a click on a quantity button", nullptr,
         [](ReleaseTest& t) { t.Click(*t.Child(ZQtyControlRow::kFirstButtonId + 1)); }},
        {"ResetQuantityToDefault", "a click on the order-size label", nullptr, orderSizeLabel},
        {"GetDefaultQty", "a click on the order-size label (the default it resets to)", nullptr, orderSizeLabel},
        {"SetDocModified", "a new choice in the duration combo", nullptr,
         [](ReleaseTest& t) { t.NextChoice(t.ChildWindow(ZOrderSpecialPropertiesControlRow::kDurationComboId)); }},
        {"ChangeDefaultStopAction", "a new choice in the stop-action combo", nullptr,
         [](ReleaseTest& t) { t.NextChoice(t.ChildWindow(ZOrderSpecialPropertiesControlRow::kStopActionComboId)); }},
        {"IsSetFocusAllowed", "a click on the chain button (the focus goes back to the ladder)", nullptr, chainButton},
        {"StartOCOMode", "a click on the chain button", nullptr, chainButton},
        {"PlaceOCOOrderChain", "two fast clicks in a chain, then the chain button again",
         [=](ReleaseTest& t) {
             // The chain is started and filled before the release is armed, so the calls made on
             // the way don't set it off. The action is then the second click on the chain button,
             // which sends the two orders at -3 and -5 ticks.
             chainButton(t);
             t.Click(*t.Cell(t.Ticks(-3), eBuy));
             t.Click(*t.Cell(t.Ticks(-5), eBuy));
         },
         chainButton},
        {"ChangeOrderSpecPropPanelShowMode", "a click on the special-properties row's splitter", nullptr,
         [](ReleaseTest& t) { t.Click(Middle(t.SpecialProperties().SplitterRow().GetArrowButton().m_hWnd)); }},
        {"IsTIEnabledForAccount", "a right press held on the price column (the radial menu's rights)", nullptr,
         radialMenu},
        {"GetCurrentAccountMode", "a right press held on the price column (the radial menu's header)", nullptr,
         radialMenu},
        {"ShowPreferencesDialog", "the radial menu's preferences entry", nullptr,
         [](ReleaseTest& t) {
             const POINT centre = t.OpenRadialMenu();
             // Straight below the centre on the ring: the preferences entry.
             t.MoveTo(POINT{centre.x, centre.y + 60});
             // Screen y grows downwards, so 60 and then 120 lead the pointer out from the centre
             // in two steps. The entry is taken by the release, not by the moves.
             t.MoveTo(POINT{centre.x, centre.y + 120});
             t.Release(Button::Right);
         }},
        {"CreateTransactionBalloon", "the pointer rests on a working order's icon", workingOrder, hoverOrder},
        {"Balloon.get_Visible", "the pointer rests on a working order's icon", workingOrder, hoverOrder},
        {"Balloon.Popup", "the pointer rests on a working order's icon", workingOrder, hoverOrder},
        {"Balloon.Hide", "the pointer leaves the order whose tip shows", tipShown,
         [](ReleaseTest& t) {
             // A volume cell above the bid is well away from the order's icon; the wait then gives
             // the hover there time to count.
             t.MoveTo(*t.Cell(t.Ticks(3), eVolume));
             t.Advance(t.HoverTime() + 10);
         }},
        {"FormatOTE", "the host sends a position", nullptr,
         [](ReleaseTest& t) {
             t.control->OnPositionEvent(3, t.Ticks(0), 12.5, 3.0, 0, 1, 0);
             t.Pump();
         }},
        {"FormatFloatingValueToString", "the pointer rests on a study's mark in the price column", nullptr,
         [](ReleaseTest& t) {
             ZGrid& ladder = t.control->GetShell()->GetMainGrid();
             RECT mark{};
             // A failed assertion leaves just this lambda. The test body goes on and stops at its
             // own check that the release took place.
             ASSERT_TRUE(ladder.GetStudyMarkScreenRect(mark, ladder.GetRows().FindRowByPrice(t.Ticks(1))));
             t.MoveTo(POINT{(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2});
             t.Advance(t.HoverTime() + 10);
         },
         [](ReleaseTest& t) { t.StudyAt(t.Ticks(1)); }},
        {"OnMinMaxSizeChange", "the host moves the view into a rectangle under its minimum size", nullptr,
         [](ReleaseTest& t) {
             RECT small{0, 0, 60, 60};
             t.control->Move(&small);
             t.Pump();
         }},
    };
}

// Takes its baselines, opens the view, lets the host drop the control inside the row's call,
// replays the trader's input, and then looks for leftovers: windows, module locks, host references
// and balloons.
TEST_P(ReleaseTest, TheViewGoesAfterTheCallAndTheTradersNextActionsFindNothingOfIt)
{
    const Row& row = GetParam();
    // Counted before beforeOpen and Open, so whatever the control creates from here on has to be
    // gone at the end, not just what the action made.
    const std::set<HWND> topLevelBefore = TopLevelWindows();
    const std::size_t windowsBefore = platform::LiveWindowCount();
    if (row.beforeOpen)
        row.beforeOpen(*this);
    // The row for InitDornConvertUtility opens the control in its action. Opening it here would
    // use up the call before the release is armed.
    if (std::string(row.method) != "InitDornConvertUtility") {
        ASSERT_EQ(Open(), S_OK);
        if (row.setUp)
            row.setUp(*this);
    }
    const Places places = Remember();
    const std::vector<HWND> view = ViewWindows();
    // Armed after Open and setUp, which may call the same method themselves; arming earlier would
    // let the control go before the action is reached.
    ReleaseInside(row.method);
    row.act(*this);
    // Guards against a row that proves nothing: if the action no longer leads to the named call,
    // the checks below would be about a view that was never released.
    ASSERT_TRUE(Released()) << row.action << " did not call " << row.method;
    // The release happens with the control's own code still on the stack, so the module must stay
    // held until that entry has ended.
    EXPECT_TRUE(moduleHeldAfterRelease);
    ActOn(places);

    for (HWND window : view)
        EXPECT_FALSE(IsWindow(window));
    std::vector<HWND> children;
    // Catches child windows made after the list above was taken, and the whole view in the row
    // that opens it in its action, where that list was taken too early.
    EnumChildWindows(
        ParentWindow(),
        [](HWND window, LPARAM data) -> BOOL {
            // The callback can't capture, as it must convert to a plain function pointer, so the
            // vector's address travels in the LPARAM. Returning TRUE keeps the enumeration going.
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    EXPECT_TRUE(children.empty());
    // Menus, tips and other popups are not children of the parent window, so they need this
    // comparison of their own. The live count after it covers windows found by neither walk.
    EXPECT_EQ(TopLevelWindows(), topLevelBefore);
    EXPECT_EQ(platform::LiveWindowCount(), windowsBefore);
    EXPECT_EQ(platform::ModuleLockCount(), objectsBefore);
    // The control must have given back its references to the host, including those taken for calls
    // that were under way when it was released.
    EXPECT_EQ(host.References(), 0u);
    EXPECT_EQ(host.LiveBalloons(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryHostMethod, ReleaseTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // GoogleTest takes letters, digits and underscores in a parameter's
                             // name, so the dot is replaced: "Balloon.Popup" becomes
                             // "Balloon_Popup".
                             std::string name = info.param.method;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
}  // namespace controltest

#pragma GCC visibility pop
