/*
 * Drives a real control with random trader input while the host sends events from inside the
 * control's own calls. Run initialises the control, hooks the listed host methods to React, and
 * then performs one trader action after another. React sometimes answers a call with an event from
 * HostEvent. After each action CheckRequests examines and clears the calls the host recorded, and
 * at intervals the hub's working orders are compared with the market's. The random choices come
 * from one seeded generator, so an added or removed draw changes the rest of a run.
 */
#include "host/storm/ControlStorm.h"

#include <cmath>
#include <cwctype>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "grid/ZGrid.h"
#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/session/WorkingOrders.h"
#include "host/trader/Trader.h"
#include "module/control/VexaControl.h"
#include "module/hub/ZShellMgr.h"
#include "ordermodel/OMPlaceOrder.h"
#include "platform/com/bstr.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/modal_loop.h"
#include "platform/window/window.h"
#include "shell/ZShell.h"

// The storm reads the view's ladder, which is hidden to other modules.
#pragma GCC visibility push(hidden)

namespace vexa::host {
namespace {

using platform::input::Button;

// Faults beyond this number are dropped, so a full list can stand for more than it shows.
constexpr std::size_t kMaxFaults = 20;
// Host events sent from inside calls during one trader action, at most.
constexpr int kReactionsPerAction = 8;
// The view's working orders are compared with the host's this often, and at the end.
constexpr int kCompareEvery = 50;

// Every method of the host the control may call.
const char* const kHostMethods[] = {
    "FormatPrice",
    "FormatFloatingValueToString",
    "FormatOTE",
    "ShowPreferencesDialog",
    "CreateTransactionBalloon",
    "PlaceOrder",
    "ModifyOrder",
    "CancelOrder",
    "CancelOrders",
    "ActivateOrders",
    "CancelAllLiquidateAll",
    "ChangeSymbol",
    "ChangeActiveTab",
    "LiquidateMenuPopup",
    "ChangeDefaultQuantity",
    "ChangeDefaultStopAction",
    "IsSetFocusAllowed",
    "ChangeOrderSpecPropPanelShowMode",
    "StartOCOMode",
    "PlaceOCOOrderChain",
    "ShowMessageBox",
    "SetDocModified",
    "ResetQuantityToDefault",
    "GetDefaultQty",
    "GetAccountByFCMAcctID",
    "GetCurrentAccount",
    "GetCurrentAccountMode",
    "SetCurrentAccount",
    "IsTIEnabledForAccount",
    "EnableIcebergs",
    "OnMinMaxSizeChange",
    "WriteLog",
    "GetColor",
    "Balloon.get_Visible",
    "Balloon.Popup",
    "Balloon.Hide",
};

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Storm {
public:
    explicit Storm(std::uint32_t seed);
    ~Storm();
    StormFigures Run(int traderActions);

private:
    // Both ends are included, and low must not exceed high. Callers that pick from a list
    // therefore test it for empty first, since size - 1 would be -1.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // OneIn(5) is true when a draw from 1 to 5 gives 1.
    bool OneIn(int n) { return Uniform(1, n) == 1; }
    void Fault(const std::string& text);

    // The host.
    void React();
    // Kinds 0 to 8 have their own case; any other number sends a position.
    void HostEvent(int kind);
    void SendPreferences();
    void SendTabs();
    // The trader.
    void TraderAction();
    void FeedModalLoop(const platform::ModalLoop& loop);
    std::optional<POINT> Cell(double price, EColumnType column) { return trader_->MainCell(price, column); }
    POINT RandomCell();
    std::optional<POINT> WorkingOrderCell();
    std::vector<HWND> ViewWindows() const { return trader::Trader::ShownWindowsUnder(parent_); }
    double Tick() const { return market_.TickSize(); }
    // A price of a row the main ladder shows, else one near the market.
    double RandomPrice();
    void Pump() { trader_->Pump(); }
    void Click(POINT p, Button button = Button::Left) { trader_->Click(p, button); }
    void MoveTo(POINT p) { trader_->MoveTo(p); }
    // The checks.
    void CheckRequests();
    bool OnGrid(double price) const;
    void CheckPrice(const char* request, double price, bool mayHaveNone);
    void CompareWorkingOrders();

    std::mt19937 random_;
    StormFigures figures_;
    platform::ScopedDesktop desktop_;
    platform::ScopedManualClock clock_;
    // The hook captures this and uses the members declared after it, so no modal loop may run
    // before the constructor has finished.
    platform::ScopedModalLoopHook modalHook_;
    TestHost host_;
    SimulatedMarket market_;
    HWND parent_ = nullptr;
    // Holds one reference, taken in the constructor; null when the control could not be created.
    CComObject<VexaControl>* control_ = nullptr;
    // Works on the control, the host and the market by reference. It stays null when there is no
    // control, and Run returns before using it.
    std::unique_ptr<trader::Trader> trader_;
    // Zero until Run's first action, then refilled before each one. The deliveries made for a
    // comparison use up what the action left.
    int reactionsLeft_ = 0;

    // Above zero while React is sending an event. The host calls that event causes are counted but
    // send nothing themselves, so reactions do not nest.
    int reacting_ = 0;
};

// Sets up the host window, the test host and the control, but does not initialise the control:
// that is left to Run, which can report a failure as a fault.
Storm::Storm(std::uint32_t seed)
    : random_(seed), modalHook_([this](const platform::ModalLoop& loop) { FeedModalLoop(loop); })
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = HostWindowProc;
    wc.lpszClassName = L"VexaStormHost";
    RegisterClassW(&wc);  // once per process; a second registration fails harmlessly
    platform::RegisterFlexGrid();
    parent_ = CreateWindowExW(0, L"VexaStormHost", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 400, 700,
                              nullptr, nullptr, nullptr, nullptr);
    host_.currentAccount = HostAccount{};
    host_.market = &market_;
    host_.confirmInsideOrderCalls = true;
    if (CComObject<VexaControl>::CreateInstance(&control_) != S_OK) {
        control_ = nullptr;
        return;
    }
    // CreateInstance hands out an object with a reference count of zero. This takes the first
    // reference, and the destructor's Release gives it back.
    control_->AddRef();
    host_.control = control_;
    trader_ = std::make_unique<trader::Trader>(*control_, host_, market_);
}

// The body runs before the members are destroyed, so the control is released and its windows go
// while the desktop, the clock, the host and the market still exist.
Storm::~Storm()
{
    // The hooks go first and then the host's pointer, so calls the control makes while it is
    // released cannot start new events in it.
    host_.insideCalls.clear();
    host_.control = nullptr;
    if (control_)
        control_->Release();
    // Messages still queued are handled while the parent window exists.
    platform::PumpMessages();
    if (parent_)
        DestroyWindow(parent_);
    // Comes after the windows are destroyed, because Windows does not unregister a class that
    // still has windows.
    platform::UnregisterFlexGrid();
}

void Storm::Fault(const std::string& text)
{
    if (figures_.faults.size() < kMaxFaults)
        figures_.faults.push_back(text);
}

void Storm::SendPreferences()
{
    // Starts from the full set, so a preference not changed below keeps its value from there.
    TrelvoPrefStruct p = trader::Trader::FullPreferences();
    // Without fast clicks a press on an order drags it.
    const int fastClicks[] = {Z_FASTCLICK_NONE, Z_FASTCLICK_ON_BUYSELL, Z_FASTCLICK_ON_PRICE};
    p.FastClickMode = fastClicks[Uniform(0, 2)];
    // Uniform(0, n) != 0 is true n times in n + 1: here 3 in 4, for the keyboard 7 in 8, for the
    // DOM 4 in 5. These parts are usually on, so the trader has something to act on.
    p.HeadsUpMenuEnabled = Uniform(0, 3) != 0;
    p.KeyboardTradingEnabled = Uniform(0, 7) != 0;
    p.DOMVisible = Uniform(0, 4) != 0;
    p.SplitMarketEnabled = OneIn(3);
    p.DynamicMode = OneIn(4);
    p.IsGradient = OneIn(2);
    p.ShowBuySellButtons = Uniform(0, 3) != 0;
    p.ShowQtyEntry = Uniform(0, 3) != 0;
    p.SpecialPropertiesPanelVisible = Uniform(0, 3) != 0;
    p.StopLimitSlippage = Uniform(0, 6);
    control_->SetPreferences(&p);
}

void Storm::SendTabs()
{
    // The braces zero the fields that the loop does not set.
    TabSettingsStruct tabs[4]{};
    for (TabSettingsStruct& tab : tabs) {
        tab.ProposedSymbol = platform::BstrFromWide(market_.Symbol());
        tab.ColorSchemeIndex = Uniform(0, 7);
    }
    control_->SetTabsSettings(tabs, 4, Uniform(0, 3));
    // The strings belong to this function, as COM has it for input arguments, and are freed once
    // the call has returned.
    for (TabSettingsStruct& tab : tabs)
        SysFreeString(tab.ProposedSymbol);
}

void Storm::React()
{
    // Counted before the tests, so the figure includes calls that got no reaction.
    ++figures_.hostCalls;
    // The draw comes last, so a call that may not react takes no number from the generator.
    if (!host_.control || reactionsLeft_ <= 0 || reacting_ > 0 || !OneIn(5))
        return;
    --reactionsLeft_;
    ++reacting_;
    ++figures_.hostReactions;
    // Weights: the market most, a cancel of a working order least.
    // The instrument and the preferences re-fit the whole view: rarer.
    static constexpr int kWeights[] = {32, 12, 12, 3, 3, 12, 7, 6, 3, 10};
    // The weights add up to 100, the highest roll, so the loop ends inside the table; a change to
    // one must be balanced in another. A roll of 50 loses 32 and then 12, and the 6 left fits the
    // third weight: kind 2, the account.
    int roll = Uniform(1, 100);
    int kind = 0;
    while (roll > kWeights[kind]) {
        roll -= kWeights[kind];
        ++kind;
    }
    HostEvent(kind);
    --reacting_;
}

void Storm::HostEvent(int kind)
{
    switch (kind) {
    case 0:
        // A move of 0 is possible: the market is then delivered without having moved.
        market_.Move(Uniform(-1, 1));
        market_.Deliver(*control_);
        break;
    case 1:
        market_.Trade(OneIn(2) ? market_.BestBid() : market_.BestAsk(), Uniform(1, 20));
        market_.Deliver(*control_);
        break;
    case 2:
        host_.SendAccount();
        break;
    case 3:
        market_.DeliverSymbol(*control_);
        break;
    case 4:
        SendPreferences();
        break;
    case 5:
        control_->SetQuantity(Uniform(1, 25));
        break;
    case 6:
        SendTabs();
        break;
    case 7: {
        // The largest rectangle, 400 by 700, is the size the parent window was created with.
        RECT rect{0, 0, Uniform(220, 400), Uniform(320, 700)};
        control_->Move(&rect);
        break;
    }
    case 8: {
        const std::vector<SimulatedMarket::WorkingOrder> working = market_.WorkingOrders();
        // Delivered only when the market accepted the cancel; with no working order the event does
        // nothing.
        if (!working.empty() &&
            market_.Cancel(working[static_cast<std::size_t>(Uniform(0, int(working.size()) - 1))].guid))
            market_.Deliver(*control_);
        break;
    }
    default:
        // Kind 9, the last weight, ends here. The third argument runs from -1250 to 1250 in steps
        // of 12.5.
        control_->OnPositionEvent(Uniform(-5, 5), market_.BestBid(), Uniform(-100, 100) * 12.5, 0.0, 0, 1, 0);
        break;
    }
}

// Prefers a price the ladder shows, so that a cell can be found for it. Without a shell window or
// a plausible range it falls back on the market.
double Storm::RandomPrice()
{
    ZShell* shell = control_->GetShell();
    if (shell && shell->IsWindow()) {
        ZGrid& ladder = shell->GetMainGrid();
        const double top = ladder.GetTopPrice(), bottom = ladder.GetBottomPrice();
        // The range must be finite, positive, in order and under 500 ticks long, which also keeps
        // the conversion to int in bounds. From 100 to 101 with a tick of 0.25 there are 4 ticks;
        // a draw of 3 gives 100.75. Rounding absorbs the error of the division.
        if (std::isfinite(top) && std::isfinite(bottom) && top > bottom && bottom > 0.0 &&
            (top - bottom) / Tick() < 500)
            return bottom + Uniform(0, static_cast<int>(std::lround((top - bottom) / Tick()))) * Tick();
    }
    // From 8 ticks below the best bid to 9 above it; with a spread of one tick that is 8 on either
    // side of the market.
    return market_.BestBid() + Uniform(-8, 9) * Tick();
}

POINT Storm::RandomCell()
{
    const EColumnType columns[] = {eBuy, eSell, ePrice, eVolume, eDOM, eAvgPrice};
    if (const auto p = Cell(RandomPrice(), columns[Uniform(0, 5)]))
        return *p;
    // No such cell is shown, so any point over the parent window will do; the ranges follow its
    // position and size.
    return POINT{Uniform(20, 420), Uniform(20, 720)};
}

// Empty when nothing is working, and also when no cell is found for the chosen order's price.
// Callers then take a random cell.
std::optional<POINT> Storm::WorkingOrderCell()
{
    const std::vector<SimulatedMarket::WorkingOrder> working = market_.WorkingOrders();
    if (working.empty())
        return std::nullopt;
    const SimulatedMarket::WorkingOrder& order = working[static_cast<std::size_t>(Uniform(0, int(working.size()) - 1))];
    return Cell(order.primaryPrice, order.side == OM_ORDER_SIDE_BUY ? eBuy : eSell);
}

// A modal loop keeps the trader's action from returning until it ends, so input has to come from
// here. A call that is not idle is only counted; an idle one gets a click or a key.
void Storm::FeedModalLoop(const platform::ModalLoop& loop)
{
    if (!loop.idle) {
        ++figures_.modalLoops;
        return;
    }
    RECT r{};
    if (loop.window && GetWindowRect(loop.window, &r) && r.right > r.left && OneIn(3)) {
        // The right and bottom edges of a window rectangle lie outside it, hence the - 1.
        platform::input::Click(POINT{Uniform(r.left, r.right - 1), Uniform(r.top, r.bottom - 1)});
        return;
    }
    platform::input::KeyPress(VK_ESCAPE);
    // When Escape leaves no input waiting, a click at the corner of the screen, outside the parent
    // window at 20, 20, gives the loop something else to end on.
    if (!platform::input::Pending())
        platform::input::Click(POINT{1, 1});
}

void Storm::TraderAction()
{
    // The limits below are cumulative: 18 in 100 place an order, the next 14 drag, the next 6
    // click with the right button, and so on to 100.
    const int roll = Uniform(1, 100);
    if (roll <= 18) {
        // Mostly away from the market, where the order works: a click in the buy or sell column (a fast
        // click), or on the volume column and then the arrow key of the side (keyboard trading).
        const bool buy = OneIn(2);
        // Positive ticks lead away from the market and negative ones towards or across it. With a
        // best bid of 100 and a tick of 0.25, 4 gives a buy at 99 and -2 one at 100.50.
        const int ticks = OneIn(4) ? Uniform(-2, 2) : Uniform(2, 9);
        double price = buy ? market_.BestBid() - ticks * Tick() : market_.BestAsk() + ticks * Tick();
        if (!Cell(price, eVolume))
            price = RandomPrice();  // the ladder shows other prices
        if (control_->GetShell()->GetFastClickPreference() != Z_FASTCLICK_NONE && OneIn(2)) {
            if (const auto p = Cell(price, buy ? eBuy : eSell))
                Click(*p);
        } else if (const auto p = Cell(price, eVolume)) {
            Click(*p);
            trader_->Key(buy ? VK_LEFT : VK_RIGHT);
        }
    } else if (roll <= 32) {
        // The argument of value_or is evaluated even when an order's cell was found, so RandomCell
        // takes its draws either way.
        const POINT from = WorkingOrderCell().value_or(RandomCell());
        const POINT to{from.x + Uniform(-10, 10), from.y + Uniform(-3, 3) * 15};
        trader_->Press(from);
        // The pointer moves by thirds, with time passing between the steps, so the view sees a
        // drag and not a jump. Multiplying before dividing makes the last step land exactly: for
        // -30 the steps are -10, -20 and -30.
        for (int i = 1; i <= 3; ++i) {
            trader_->Advance(15);
            MoveTo(POINT{from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3});
        }
        trader_->Release();
    } else if (roll <= 38) {
        Click(WorkingOrderCell().value_or(RandomCell()), Button::Right);
    } else if (roll <= 40) {
        const POINT centre = Cell(RandomPrice(), ePrice).value_or(RandomCell());
        trader_->Press(centre, Button::Right);
        // A direction in radians; the pointer then goes 60 and 120 pixels from the pressed point
        // before the button is released.
        const double angle = Uniform(0, 359) * 3.14159265358979 / 180.0;
        for (int i = 1; i <= 2; ++i)
            MoveTo(POINT{centre.x + static_cast<LONG>(i * 60 * std::cos(angle)),
                         centre.y + static_cast<LONG>(i * 60 * std::sin(angle))});
        trader_->Release(Button::Right);
    } else if (roll <= 52) {
        const int keys[] = {VK_UP, VK_DOWN, VK_LEFT,   VK_RIGHT,  '1',       '2',
                            '5',   '0',     VK_RETURN, VK_ESCAPE, VK_DELETE, VK_SPACE};
        trader_->Key(keys[Uniform(0, 11)]);
    } else if (roll <= 60) {
        // The wheel call names no position, so the pointer must be over the view first.
        MoveTo(RandomCell());
        platform::input::Wheel(Uniform(-5, 5) * WHEEL_DELTA);
        Pump();
    } else if (roll <= 68) {
        const auto working = market_.WorkingOrders();
        std::optional<POINT> icon;
        if (!working.empty()) {
            const auto& order = working[static_cast<std::size_t>(Uniform(0, int(working.size()) - 1))];
            icon = trader_->MainCellIcon(order.primaryPrice, order.side == OM_ORDER_SIDE_BUY ? eBuy : eSell);
        }
        MoveTo(icon.value_or(RandomCell()));
        // The pointer stays where it is while time passes, so whatever waits for a resting pointer
        // can appear.
        trader_->Advance(600);
    } else if (roll <= 80) {
        const std::vector<HWND> windows = ViewWindows();
        if (!windows.empty()) {
            RECT r{};
            // Read again for each action, because windows come and go; the click goes to the
            // middle of one that is shown now.
            GetWindowRect(windows[static_cast<std::size_t>(Uniform(0, int(windows.size()) - 1))], &r);
            Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, OneIn(5) ? Button::Right : Button::Left);
        }
    } else if (roll <= 84) {
        trader_->DoubleClick(RandomCell());
    } else if (roll <= 92) {
        trader_->Advance(Uniform(50, 3000));
    } else {
        // The host's own loop: the market moves and trades.
        HostEvent(Uniform(0, 1));
        Pump();
    }
}

bool Storm::OnGrid(double price) const
{
    // Decimal ticks are not exact in binary, so the quotient may miss a whole number slightly.
    // With a tick of 0.25, 100.25 gives 401 and passes, while 100.10 gives 400.4 and fails.
    const double ticks = price / Tick();
    return std::fabs(ticks - std::round(ticks)) < 1e-6;
}

void Storm::CheckPrice(const char* request, double price, bool mayHaveNone)
{
    // Tested first, since the mark for no price need not pass the tests for a real one.
    if (mayHaveNone && price == OM_NO_PRICE)
        return;
    if (!std::isfinite(price) || price <= 0.0 || !OnGrid(price))
        Fault(std::string(request) + " with the price " + std::to_string(price));
}

void Storm::CheckRequests()
{
    for (const HostCall& call : host_.Calls()) {
        const auto& a = call.arguments;
        // The size is tested because a[9] is read below; a shorter call is passed over without
        // being counted.
        if (call.method == "PlaceOrder" && a.size() >= 10) {
            ++figures_.requests;
            ++figures_.placed;
            const auto type = static_cast<eOMOrderType>(a[0].Integer());
            CheckPrice("PlaceOrder", a[7].Real(), type == OM_ORDER_TYPE_MARKET);
            if (type == OM_ORDER_TYPE_STOP_LIMIT)
                CheckPrice("PlaceOrder's limit", a[8].Real(), false);
            if (a[9].Integer() <= 0)
                Fault("PlaceOrder with the quantity " + std::to_string(a[9].Integer()));
        } else if (call.method == "ModifyOrder" && a.size() >= 3) {
            ++figures_.requests;
            ++figures_.modified;
            // Only an unknown order is a fault. One that has been filled or cancelled meanwhile
            // passes, since host events inside calls can overtake the trader.
            if (market_.StateOf(a[0].Text()) == OM_O_STAT_UNDEFINED)
                Fault("ModifyOrder of an order the host does not know: " + platform::Utf8FromWide(a[0].Text()));
            CheckPrice("ModifyOrder", a[1].Real(), false);
            if (a[2].Integer() <= 0)
                Fault("ModifyOrder with the quantity " + std::to_string(a[2].Integer()));
        } else if (call.method == "CancelOrder" && !a.empty()) {
            // Cancels have their own figure and are not added to requests.
            ++figures_.cancelled;
            if (market_.StateOf(a[0].Text()) == OM_O_STAT_UNDEFINED)
                Fault("CancelOrder of an order the host does not know: " + platform::Utf8FromWide(a[0].Text()));
        } else if (call.method == "PlaceOCOOrderChain" && a.size() >= 8) {
            const auto& types = a[0].Items();
            const auto& prices = a[2].Items();
            const auto& quantities = a[7].Items();
            // The three lists run in parallel, one entry for each order of the chain; the loop
            // stops at the shortest.
            for (std::size_t i = 0; i < types.size() && i < prices.size() && i < quantities.size(); ++i) {
                ++figures_.requests;
                CheckPrice("PlaceOCOOrderChain", prices[i].Real(), types[i].Integer() == OM_ORDER_TYPE_MARKET);
                if (quantities[i].Integer() <= 0)
                    Fault("PlaceOCOOrderChain with the quantity " + std::to_string(quantities[i].Integer()));
            }
        }
    }
    // Cleared after the loop, which still reads the list, so that each call is judged and counted
    // once.
    host_.ClearCalls();
}

void Storm::CompareWorkingOrders()
{
    ++figures_.comparisons;
    // The figure is overwritten each time, so the result holds the count of the last comparison.
    if (ZShellMgr* hub = control_->GetHub())
        figures_.workingOrders = vexa::host::CompareWorkingOrders(*hub, market_, [this](const std::string& line) {
            Fault("at action " + std::to_string(figures_.traderActions) + ": " + line);
        });
    else
        Fault("the view has no hub");
}

StormFigures Storm::Run(int traderActions)
{
    // A missing control is tested first. Either failure ends the run with one fault and no
    // actions.
    if (!control_ || control_->Initialize(HandleValue(parent_), &host_) != S_OK) {
        Fault("the control did not initialize");
        return figures_;
    }
    // The set-up sends tabs, preferences, instrument, account and market before the hooks are
    // installed, so no reaction reaches a control that is only partly set up.
    SendTabs();
    TrelvoPrefStruct preferences = trader::Trader::FullPreferences();
    control_->SetPreferences(&preferences);
    market_.DeliverSymbol(*control_);
    host_.SendAccount();
    market_.Deliver(*control_);
    Pump();
    for (const char* method : kHostMethods)
        host_.insideCalls[method] = [this] { React(); };
    // The calls made during set-up are not the trader's requests, so they are dropped unchecked.
    host_.ClearCalls();
    for (int i = 0; i < traderActions; ++i) {
        // In about 7 of 10 actions the host confirms inside the order call; in the others the
        // answer waits for a later delivery.
        host_.confirmInsideOrderCalls = Uniform(1, 10) <= 7;
        host_.resendAccountInsideOrderCalls = OneIn(10);
        reactionsLeft_ = kReactionsPerAction;
        TraderAction();
        ++figures_.traderActions;
        CheckRequests();
        if (figures_.traderActions % kCompareEvery == 0) {
            // What the host has not sent yet arrives first.
            market_.Deliver(*control_);
            Pump();
            // The delivery and the pumping can cause new calls, so these are checked before the
            // comparison.
            CheckRequests();
            CompareWorkingOrders();
        }
    }
    // What the host has not sent yet arrives before the orders are compared.
    host_.insideCalls.clear();
    // With the hooks removed no further random event can intervene, so the last comparison sees a
    // host at rest.
    market_.Deliver(*control_);
    Pump();
    CheckRequests();
    CompareWorkingOrders();
    return figures_;
}

}  // namespace

// The temporary Storm is destroyed after the figures have been copied out, so each run begins with
// its own desktop, clock and control.
StormFigures RunControlStorm(std::uint32_t seed, int traderActions) { return Storm(seed).Run(traderActions); }

}  // namespace vexa::host

#pragma GCC visibility pop
