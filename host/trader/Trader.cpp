/*
 * Drives the control with synthetic mouse and keyboard input aimed at screen points worked out
 * from the ladder, the tab strip and the popups. The input helpers pump messages after acting, so
 * the view has reacted before the next step looks at it. Order results are read from the simulated
 * market's working orders and the host's call log, with Deliver passing the market's changes to
 * the control in between. Open must succeed first, because the methods reach the view through a
 * shell pointer that is not checked again. The popup routines are built from these helpers and put
 * back the fast clicks, view width or level size they changed, so that they can be repeated.
 */
#include "host/trader/Trader.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "module/control/VexaControl.h"
#include "panel/CExtensionButton.h"
#include "panel/ZOrderSpecialPropertiesControlRow.h"
#include "platform/com/bstr.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "popups/CTicketWindow.h"
#include "popups/ZTabControlRow.h"
#include "popups/ZgMenu.h"
#include "popups/ZgMenuGeometry.h"
#include "shell/ZShell.h"

namespace vexa::trader {
namespace {

using platform::input::Button;

// Where the trader's orders sit: buys under the bid, sells above the ask, inside the ladder's rows.
constexpr int kMenuTicks = 4;  // the radial menu's price, above the ask
// Narrow enough that the special-properties row moves its stop-action combo into the popup panel.
constexpr int kNarrowWidth = 250;

// The zero start value means a failed query gives 0. Callers add 1 ms to pass the delay: a setting
// of 400 makes them advance 401.
int HoverTime()
{
    UINT milliseconds = 0;
    SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &milliseconds, 0);
    return static_cast<int>(milliseconds);
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The IsWindow test covers a handle whose window was destroyed by the action just taken;
// IsWindowVisible is also false when a parent is hidden.
bool Shows(HWND window) { return window && IsWindow(window) && IsWindowVisible(window); }

}  // namespace

// The switch has no default, so a compiler can warn when a new kind lacks a name. A value outside
// the enumeration gives "?".
const char* PopupName(Popup popup)
{
    switch (popup) {
    case Popup::SymbolEditor:
        return "the symbol editor";
    case Popup::RadialMenu:
        return "the radial menu";
    case Popup::Ticket:
        return "the order ticket";
    case Popup::StackedOrders:
        return "the stacked-orders window";
    case Popup::TabMenu:
        return "the tab menu";
    case Popup::TabMenuChoice:
        return "the grid popup menu's choice";
    case Popup::PopupPanel:
        return "the popup panel";
    case Popup::OrderTip:
        return "the order tip balloon";
    case Popup::DomTip:
        return "the depth tip balloon";
    }
    return "?";
}

// The record starts zeroed, so a setting not named here is off or 0. FullPreferences and
// SetFastClicks both build on this one, and a change here reaches them too.
TrelvoPrefStruct Trader::Preferences()
{
    TrelvoPrefStruct p{};
    p.WatermarksMode = Z_WM_BUYSELL;
    p.MarketFlowVisible = 1;
    p.DisplayTradeVolumeMode = Z_TV_NUMERIC;
    p.VolumeForLastTradeDisplayMode = Z_LTV_LAST_TRADE_VOLUME;
    p.DOMVisible = 1;
    // The order routines need eBuy and eSell here, FocusLadder needs eVolume, Open and the radial
    // menu need ePrice, and DomTip needs eDOM: MainCell finds no point for a column the ladder
    // lacks. std::copy does not check the size of the destination.
    const int columns[9] = {eBuy, eVolume, ePrice, eDOM, eSell, eDOMBar, eCumDOM, eCumDOMBar, eAvgPrice};
    std::copy(std::begin(columns), std::end(columns), p.ColumnsOrder);
    p.FastClickMode = Z_FASTCLICK_ON_BUYSELL;
    p.HeadsUpMenuEnabled = 1;
    p.KeyboardTradingEnabled = 1;
    p.InsideMarketButtonsVisible = 1;
    p.DefaultStopAction = static_cast<eZStopAction>(1);
    p.ShowBuySellButtons = 1;
    p.ShowCancelButtons = 1;
    p.ShowCancelAllButton = 1;
    p.ShowQtyEntry = 1;
    const int quantities[6] = {1, 2, 5, 10, 25, 50};
    std::copy(std::begin(quantities), std::end(quantities), p.QuantityButtons);
    p.QtyEntryDisplayMode = Z_QE_BUTTONS;
    p.SpecialPropertiesPanelVisible = 1;
    return p;
}

TrelvoPrefStruct Trader::FullPreferences()
{
    TrelvoPrefStruct p = Preferences();
    p.ShowLiquidateButton = p.ShowCancelBuysButton = p.ShowCancelSellsButton = p.ShowCancelGlobalButton = 1;
    p.OTEDisplayMode = OTE_DISPLAY_ON | OTE_DISPLAYMODE_OTE;
    p.StopLimitSlippage = 3;
    p.IcebergsEnabled = 1;
    return p;
}

// Only references are kept, so the control, host and market must outlive the trader. Nothing is
// sent until Open.
Trader::Trader(VexaControl& control, host::TestHost& host, host::SimulatedMarket& market)
    : control_(control), host_(host), market_(market)
{
}

// The strings belong to this method: one is allocated for each tab and freed straight after the
// call. TabMenu also calls this to bring back the tab it closed.
void Trader::SendTabs()
{
    TabSettingsStruct tabs[4]{};
    for (TabSettingsStruct& tab : tabs)
        tab.ProposedSymbol = SysAllocString(market_.Symbol().c_str());
    control_.SetTabsSettings(tabs, 4, 0);
    for (TabSettingsStruct& tab : tabs)
        SysFreeString(tab.ProposedSymbol);
    Pump();
}

bool Trader::Open()
{
    SendTabs();
    TrelvoPrefStruct preferences = Preferences();
    control_.SetPreferences(&preferences);
    market_.DeliverSymbol(control_);
    host_.SendAccount();
    Deliver();
    // The shell is tested first because MainCell dereferences it through Shell.
    return control_.GetShell() && MainCell(market_.BestBid(), ePrice).has_value();
}

// The callback captures nothing, as the API needs a plain function pointer, so the vector travels
// through the LPARAM. The result is a snapshot; a handle in it may be destroyed later.
std::vector<HWND> Trader::ShownWindowsUnder(HWND window)
{
    std::vector<HWND> windows;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            if (IsWindowVisible(child))
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Valid only once the control has a shell, which Open checks.
ZShell& Trader::Shell() { return *control_.GetShell(); }

// Counts from the bid at the time of the call, so the same number means another price after the
// market moves. With a bid of 100.00 and a tick of 0.25, Ticks(-2) is 99.50.
double Trader::Ticks(int ticks) const { return market_.BestBid() + ticks * market_.TickSize(); }

// Gives the cell's middle in screen coordinates, as the input calls take them, or nothing when the
// price has no row or the column is absent or hidden.
std::optional<POINT> Trader::MainCell(double price, EColumnType column)
{
    ZGrid& ladder = Shell().GetMainGrid();
    const int row = ladder.GetRows().FindRowByPrice(price);
    const int index = ladder.GetColumnIndex(column);
    if (row < 0 || index < 0 || ladder.IsColumnHidden(column))
        return std::nullopt;
    RECT r{};
    ladder.GetCellScreenRect(r, index, row);
    // The rectangle was zeroed, so one left unfilled counts as empty here and is never clicked.
    if (r.right <= r.left || r.bottom <= r.top)
        return std::nullopt;
    return Middle(r);
}

// Works as MainCell does, but aims at the icon inside the cell, which is where OrderTip must rest
// the pointer.
std::optional<POINT> Trader::MainCellIcon(double price, EColumnType column)
{
    ZGrid& ladder = Shell().GetMainGrid();
    const int row = ladder.GetRows().FindRowByPrice(price);
    const int index = ladder.GetColumnIndex(column);
    if (row < 0 || index < 0 || ladder.IsColumnHidden(column))
        return std::nullopt;
    RECT r{};
    ladder.GetCellIconScreenRect(r, index, row);
    if (r.right <= r.left || r.bottom <= r.top)
        return std::nullopt;
    return Middle(r);
}

void Trader::MoveTo(POINT screen)
{
    platform::input::MoveTo(screen);
    Pump();
}

void Trader::AwaitSinglePress(POINT screen)
{
    // A press near the last one within the double-click time would make a double click: the hand
    // waits out the rest of that time first.
    const std::uint64_t now = GetTickCount64();
    const int near = std::max(GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK));
    // With a double-click time of 500 ms and a last press 200 ms ago, this advances 301 ms, so 501
    // have passed. The larger of the two system distances serves both axes, which errs towards
    // waiting. The first press has no earlier tick and never waits.
    if (lastPressTick_ && std::abs(screen.x - lastPress_.x) <= near && std::abs(screen.y - lastPress_.y) <= near &&
        now - *lastPressTick_ <= GetDoubleClickTime())
        Advance(static_cast<int>(GetDoubleClickTime() - (now - *lastPressTick_)) + 1);
    lastPress_ = screen;
    // Read again instead of reusing now, since Advance may have moved the clock.
    lastPressTick_ = GetTickCount64();
}

void Trader::Click(POINT screen, Button button)
{
    AwaitSinglePress(screen);
    platform::input::Click(screen, button);
    Pump();
}

void Trader::DoubleClick(POINT screen)
{
    AwaitSinglePress(screen);
    platform::input::DoubleClick(screen);
    // Stamped anew after the second press, so the next wait is measured from the end of the double
    // click.
    lastPressTick_ = GetTickCount64();
    Pump();
}

// Leaves the button down; the caller must call Release with the same button. The move comes first
// because ButtonDown takes no position.
void Trader::Press(POINT screen, Button button)
{
    AwaitSinglePress(screen);
    MoveTo(screen);
    platform::input::ButtonDown(button);
    Pump();
}

void Trader::Release(Button button)
{
    platform::input::ButtonUp(button);
    Pump();
}

void Trader::Glide(POINT from, POINT to)
{
    constexpr int kSteps = 8;
    // Starts at 1 because the pointer is already at the start. Multiplying before dividing keeps
    // the integer steps even and ends exactly on the target: from 100 to 150 the points are 106,
    // 112, 118, 125 and so on to 150. The whole way takes 120 ms.
    for (int i = 1; i <= kSteps; ++i) {
        Advance(15);
        MoveTo(POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
    }
}

void Trader::Drag(POINT from, POINT to)
{
    Press(from);
    Glide(from, to);
    Release();
}

void Trader::Key(int virtualKey)
{
    platform::input::KeyPress(virtualKey);
    Pump();
}

// The argument must not be negative: the unsigned cast would turn it into an enormous time.
void Trader::Advance(int milliseconds) { platform::AdvanceAndPump(static_cast<std::uint64_t>(milliseconds)); }

void Trader::Pump() { platform::PumpMessages(); }

void Trader::Deliver()
{
    market_.Deliver(control_);
    Pump();
}

// Sends the whole of Preferences with one field changed, so it replaces all settings the control
// had. A caller working with FullPreferences has to send them again afterwards.
void Trader::SetFastClicks(bool on)
{
    TrelvoPrefStruct preferences = Preferences();
    if (!on)
        preferences.FastClickMode = Z_FASTCLICK_NONE;
    control_.SetPreferences(&preferences);
    Pump();
}

// Counts buys and sells alike. The comparison is exact, so the price must come out as the same
// double as the order's.
int Trader::WorkingOrdersAt(double price) const
{
    const auto orders = market_.WorkingOrders();
    return static_cast<int>(
        std::count_if(orders.begin(), orders.end(), [&](const auto& order) { return order.primaryPrice == price; }));
}

// Needs fast clicks to be on. Success is exactly one more order at the price; none or two more
// give false.
bool Trader::FastClickOrder(EColumnType column, int ticks)
{
    const std::optional<POINT> cell = MainCell(Ticks(ticks), column);
    if (!cell)
        return false;
    const int before = WorkingOrdersAt(Ticks(ticks));
    Click(*cell);
    Deliver();
    return WorkingOrdersAt(Ticks(ticks)) == before + 1;
}

bool Trader::DragOrder(EColumnType column, int fromTicks, int toTicks)
{
    const std::optional<POINT> from = MainCell(Ticks(fromTicks), column);
    const std::optional<POINT> to = MainCell(Ticks(toTicks), column);
    if (!from || !to || WorkingOrdersAt(Ticks(fromTicks)) == 0)
        return false;
    // The log keeps earlier calls, so only its growth shows that this drag asked for a change. An
    // order already at the target price would otherwise pass for a moved one.
    const std::size_t modified = host_.CallsTo("ModifyOrder").size();
    SetFastClicks(false);  // a press on an order then starts its drag
    Drag(*from, *to);
    Deliver();
    SetFastClicks(true);
    return host_.CallsTo("ModifyOrder").size() > modified && WorkingOrdersAt(Ticks(toTicks)) > 0;
}

// Clicks until no order is left at the price, at most four times, and looks the cell up afresh
// each time. With no order there it succeeds without a click.
bool Trader::CancelOrdersAt(EColumnType column, int ticks)
{
    for (int tries = 0; tries < 4 && WorkingOrdersAt(Ticks(ticks)) > 0; ++tries) {
        const std::optional<POINT> cell = MainCell(Ticks(ticks), column);
        if (!cell)
            return false;
        Click(*cell, Button::Right);
        Deliver();
    }
    return WorkingOrdersAt(Ticks(ticks)) == 0;
}

std::optional<POINT> Trader::TabPoint(int index)
{
    auto* row = dynamic_cast<ZTabControlRow*>(Shell().GetTabRow());
    if (!row)
        return std::nullopt;
    ZUpperTab& strip = row->GetStrip();
    if (!strip.IsWindow() || !IsWindowVisible(strip.m_hWnd) || !strip.IsItem(index))
        return std::nullopt;
    RECT r = strip.GetItem(index).rect;
    // A RECT is mapped as two points, from the strip's client area to the screen.
    MapWindowPoints(strip.m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return Middle(r);
}

// True means that the tab was found and clicked, not that the view changed to it.
bool Trader::SwitchTab(int index)
{
    const std::optional<POINT> tab = TabPoint(index);
    if (!tab)
        return false;
    Click(*tab);
    return true;
}

void Trader::FocusLadder()
{
    // A click on the volume column makes the ladder the focus and places nothing.
    if (const std::optional<POINT> cell = MainCell(market_.BestBid(), eVolume))
        Click(*cell);
}

void Trader::MoveView(int width)
{
    RECT r{};
    GetWindowRect(Shell().m_hWnd, &r);
    // The window's screen rectangle is converted to the parent's client coordinates before Move
    // gets it. Only the right edge then changes; position and height stay.
    MapWindowPoints(nullptr, GetParent(Shell().m_hWnd), reinterpret_cast<POINT*>(&r), 2);
    r.right = r.left + width;
    control_.Move(&r);
    Pump();
}

bool Trader::OpenAndClose(Popup popup)
{
    switch (popup) {
    case Popup::SymbolEditor:
        return SymbolEditor();
    case Popup::RadialMenu:
        return RadialMenu(false);
    case Popup::Ticket:
        return RadialMenu(true);
    case Popup::StackedOrders:
        return StackedOrders();
    case Popup::TabMenu:
        return TabMenu(false);
    case Popup::TabMenuChoice:
        return TabMenu(true);
    case Popup::PopupPanel:
        return PopupPanel();
    case Popup::OrderTip:
        return OrderTip();
    case Popup::DomTip:
        return DomTip();
    }
    return false;
}

bool Trader::SymbolEditor()
{
    ZGrid& ladder = Shell().GetMainGrid();
    // F2 goes to the window with the keyboard focus, so the ladder has to have it first.
    FocusLadder();
    Key(VK_F2);
    const bool opened = ladder.IsSymbolEditorOpen();
    Key(VK_ESCAPE);
    return opened && !ladder.IsSymbolEditorOpen();
}

bool Trader::RadialMenu(bool placeOrder)
{
    const double price = market_.BestAsk() + kMenuTicks * market_.TickSize();
    const std::optional<POINT> cell = MainCell(price, ePrice);
    if (!cell)
        return false;
    Press(*cell, Button::Right);
    auto* menu = dynamic_cast<ZgMenu*>(Shell().GetRadialMenu());
    if (!menu || !Shows(menu->GetWindow()))
        return false;
    if (!placeOrder) {
        Release(Button::Right);  // on the spot: no entry, no order
        return !Shows(menu->GetWindow());
    }
    // Out to the sell limit entry, quicker than its sub-entries open.
    double sectorAngle = 0.0;
    // Repeats the menu's layout from its own entries and sizes, so that sector i belongs to entry
    // i. The centres are relative to the menu window's upper left corner, which is added below.
    const std::vector<zgmenu::Sector> sectors = zgmenu::LayOut(menu->GetEntries(), menu->GetSizes(), sectorAngle);
    const auto& entries = menu->GetEntries();
    std::optional<POINT> entry;
    for (std::size_t i = 0; i < entries.size() && i < sectors.size() && !entry; ++i)
        if (entries[i].enabled && entries[i].opensTicket && entries[i].request.side == OM_ORDER_SIDE_SELL &&
            entries[i].request.orderType.GetOrderType() == OM_ORDER_TYPE_LIMIT) {
            RECT window{};
            GetWindowRect(menu->GetWindow(), &window);
            entry = POINT{window.left + sectors[i].cx, window.top + sectors[i].cy};
        }
    if (!entry) {
        // Releases the button before giving up, so that it does not stay down for the next action.
        Release(Button::Right);
        return false;
    }
    const std::size_t placed = host_.CallsTo("PlaceOrder").size();
    Glide(*cell, *entry);
    Release(Button::Right);
    Deliver();
    // The results are kept and the closing steps run regardless, so a failed check does not leave
    // the ticket or the order behind.
    const bool working = WorkingOrdersAt(price) > 0 && host_.CallsTo("PlaceOrder").size() == placed + 1;
    const bool closed = CloseTicket();
    // CancelOrdersAt counts from the bid while the menu's price counts from the ask, hence the
    // extra tick for a spread of one. With bid 100.00, ask 100.25 and tick 0.25, both give 101.25.
    const bool cancelled = CancelOrdersAt(eSell, kMenuTicks + 1);
    return working && closed && cancelled && !Shows(menu->GetWindow());
}

// Walks the top-level windows of the ticket's class and takes the first visible one, passing over
// hidden ones. No visible ticket counts as closed.
bool Trader::CloseTicket()
{
    HWND shown = nullptr;
    for (HWND w = FindWindowW(CTicketWindow::kClassName, nullptr); w && !shown;
         w = FindWindowExW(nullptr, w, CTicketWindow::kClassName, nullptr))
        if (IsWindowVisible(w))
            shown = w;
    if (!shown)
        return true;
    // The close spot at the upper right corner shows while the pointer is over the ticket.
    RECT r{};
    GetWindowRect(shown, &r);
    // For a ticket whose right edge is 500 and top is 200, the spot is (489, 211) and the approach
    // point (449, 223), so the pointer is inside the ticket before it reaches the spot.
    const POINT spot{r.right - 11, r.top + 11};
    MoveTo(POINT{spot.x - 40, spot.y + 12});
    MoveTo(spot);
    Click(spot);
    return !Shows(shown);
}

bool Trader::StackedOrders()
{
    constexpr int kStackTicks = -2;
    const std::optional<POINT> cell = MainCell(Ticks(kStackTicks), eBuy);
    if (!cell)
        return false;
    // A double click with fast clicks places two orders at the price.
    DoubleClick(*cell);
    Deliver();
    const bool stacked = WorkingOrdersAt(Ticks(kStackTicks)) >= 2;
    SetFastClicks(false);
    // With fast clicks off, the double click opens the window instead of placing two more orders.
    // DoubleClick first waits out the previous one at this same point.
    DoubleClick(*cell);
    const bool opened = Shell().IsStackedPopupVisible();
    Key(VK_ESCAPE);
    const bool closed = !Shell().IsStackedPopupVisible();
    SetFastClicks(true);
    const bool cancelled = CancelOrdersAt(eBuy, kStackTicks);
    return stacked && opened && closed && cancelled;
}

bool Trader::TabMenu(bool choose)
{
    auto* row = dynamic_cast<ZTabControlRow*>(Shell().GetTabRow());
    const std::optional<POINT> tab = TabPoint(0);
    if (!row || !tab)
        return false;
    Click(*tab, Button::Right);
    ZMenuPopupWnd* menu = row->GetStrip().GetTabMenu();
    if (!menu || !menu->IsVisible())
        return false;
    if (!choose) {
        // A click elsewhere in the view takes the focus from the menu.
        FocusLadder();
        return !menu->IsVisible();
    }
    // The menu's one item, closing the tab, by the keys its grid takes; then the host gives the view its
    // tabs back.
    Key(VK_DOWN);
    Key(VK_RETURN);
    const bool closed = !menu->IsVisible();
    // The tabs are sent again even if the menu stayed open, so later actions find all four.
    SendTabs();
    return closed;
}

bool Trader::PopupPanel()
{
    RECT view{};
    GetWindowRect(Shell().m_hWnd, &view);
    const int width = view.right - view.left;
    MoveView(kNarrowWidth);
    ZOrderSpecialPropertiesControlRow* row = nullptr;
    // Looks for the row by its class, trying row types 0 to 7 in both panels. A missing panel is
    // skipped, and a null row simply fails the cast.
    for (IZTrelvoCtrlPanel* panel : {Shell().GetPanelA(), Shell().GetPanelB()})
        for (int type = 0; panel && type < 8 && !row; ++type)
            row = dynamic_cast<ZOrderSpecialPropertiesControlRow*>(panel->GetRow(type));
    bool opened = false, closed = false;
    if (row && Shows(row->ExtensionButton().GetWindowHandle())) {
        RECT button{};
        GetWindowRect(row->ExtensionButton().GetWindowHandle(), &button);
        Click(Middle(button));
        opened = row->IsPopupOpen();
        Key(VK_ESCAPE);
        closed = !row->IsPopupOpen();
    }
    // The width is restored whether or not the button was found, since other routines need the
    // wider view.
    MoveView(width);
    return opened && closed;
}

bool Trader::OrderTip()
{
    constexpr int kTipTicks = -3;
    ZGrid& ladder = Shell().GetMainGrid();
    if (!FastClickOrder(eBuy, kTipTicks))
        return false;
    const std::optional<POINT> icon = MainCellIcon(Ticks(kTipTicks), eBuy);
    const std::optional<POINT> away = MainCell(market_.BestBid(), eVolume);
    bool shown = false, hidden = false;
    if (icon && away) {
        const std::size_t popups = host_.CallsTo("Balloon.Popup").size();
        // Starting away from the icon makes the next move enter it anew, so the full hover time
        // runs from there.
        MoveTo(*away);
        MoveTo(*icon);
        Advance(HoverTime() + 1);
        shown = host_.CallsTo("Balloon.Popup").size() > popups;
        const std::size_t hides = host_.CallsTo("Balloon.Hide").size();
        MoveTo(*away);
        Advance(HoverTime() + 1);
        hidden = host_.CallsTo("Balloon.Hide").size() > hides && !ladder.IsOrderTipShown();
    }
    // The cancel stands first because && stops at the first false: the order is removed even when
    // the tip failed to show or hide.
    return CancelOrdersAt(eBuy, kTipTicks) && shown && hidden;
}

bool Trader::DomTip()
{
    // The book's sizes grow too long for the depth column, which then shows them shortened.
    constexpr std::int32_t kLongSize = 123456789;
    const std::int32_t size = market_.LevelSize();
    market_.SetLevelSize(kLongSize);
    Deliver();
    ZGrid& ladder = Shell().GetMainGrid();
    // Looked up after the delivery, so the cell's place is that of the ladder with the long sizes.
    const std::optional<POINT> cell = MainCell(market_.BestBid(), eDOM);
    const std::optional<POINT> away = MainCell(market_.BestBid(), eVolume);
    bool shown = false, hidden = false;
    if (cell && away) {
        MoveTo(*away);
        MoveTo(*cell);
        Advance(HoverTime() + 1);
        shown = ladder.IsDomTipShown();
        MoveTo(*away);
        Advance(HoverTime() + 1);
        hidden = !ladder.IsDomTipShown();
    }
    // Restored on every path, so that later actions see the book's usual sizes.
    market_.SetLevelSize(size);
    Deliver();
    return shown && hidden;
}

}  // namespace vexa::trader
