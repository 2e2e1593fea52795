// A simulated trader at the control's view: finds the main ladder's cells, the tab strip and the popups
// through the view's own geometry, and acts on them with the platform's input on the manual clock, as a
// hand would. Each popup action opens one popup kind and closes it again, and answers whether both
// happened, so that a caller repeating it knows it really reached the popup. Order actions go through
// the view too (fast clicks, drags, right clicks, the radial menu's tickets); the host confirms them
// through the simulated market.
//
// The control must be initialised in a visible host window; Open then sends the tabs, the trader's
// preferences, the instrument, the account and the book.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "module/typelib/VexaAxRecords.h"
#include "platform/core/geometry.h"
#include "platform/window/input.h"

// The view's classes are hidden to other modules; so is the trader that reaches into them.
#pragma GCC visibility push(hidden)

class VexaControl;
class ZShell;

namespace vexa::trader {

// The popup kinds of the view, each opened and closed by one action.
enum class Popup {
    SymbolEditor,   // F2 on the ladder, Escape
    RadialMenu,     // a right press held on the price column, released on the spot
    Ticket,         // the radial menu's sell limit entry: an order with its ticket, confirmed; the close
                    // spot of the ticket if it shows, a right click cancelling the order
    StackedOrders,  // a double click on a cell of two orders, Escape
    TabMenu,        // a right click on a tab, a click on the ladder
    TabMenuChoice,  // a right click on a tab, the menu's item chosen (it closes the tab; the host sends the
                    // tabs again)
    PopupPanel,     // the extension button of a narrowed view, Escape
    OrderTip,       // the pointer resting on a working order's icon, then moving off
    DomTip,         // the pointer resting on a depth cell whose size is too long for it, then moving off
};
const char* PopupName(Popup popup);
inline constexpr Popup kAllPopups[] = {Popup::SymbolEditor,  Popup::RadialMenu, Popup::Ticket,
                                       Popup::StackedOrders, Popup::TabMenu,    Popup::TabMenuChoice,
                                       Popup::PopupPanel,    Popup::OrderTip,   Popup::DomTip};

class Trader {
public:
    // What the trader's host sets: fast clicks in the order columns, the radial menu, the order-entry
    // panel with its special-properties row, keyboard trading.
    static TrelvoPrefStruct Preferences();
    // The same with every button of the cancel row, icebergs, the open trade equity in the position row
    // and a stop-limit offset of 3 ticks.
    static TrelvoPrefStruct FullPreferences();

    Trader(VexaControl& control, host::TestHost& host, host::SimulatedMarket& market);

    // The tabs, the preferences, the instrument, the account and the book; false when the ladder shows
    // no row of the best bid afterwards.
    bool Open();

    // The visible windows under the window (its descendants), in the order EnumChildWindows finds them.
    static std::vector<HWND> ShownWindowsUnder(HWND window);

    // The view.
    ZShell& Shell();
    double Ticks(int ticks) const;  // the best bid plus whole ticks
    std::optional<POINT> MainCell(double price, EColumnType column);
    std::optional<POINT> MainCellIcon(double price, EColumnType column);

    // The hand. Each action lets the view process what it caused.
    void MoveTo(POINT screen);
    void Click(POINT screen, platform::input::Button button = platform::input::Button::Left);
    void DoubleClick(POINT screen);
    void Press(POINT screen, platform::input::Button button = platform::input::Button::Left);
    void Release(platform::input::Button button = platform::input::Button::Left);
    // In eight steps of 15 ms.
    void Glide(POINT from, POINT to);
    void Drag(POINT from, POINT to);
    void Key(int virtualKey);
    void Advance(int milliseconds);
    void Pump();

    // The host.
    void SendTabs();  // four tabs of the market's instrument, the first active
    void Deliver();   // what changed in the market, as the host sends it
    void SetFastClicks(bool on);

    // Orders through the view; false when the host was not asked as expected.
    bool FastClickOrder(EColumnType column, int ticks);
    bool DragOrder(EColumnType column, int fromTicks, int toTicks);
    bool CancelOrdersAt(EColumnType column, int ticks);
    bool SwitchTab(int index);

    // Opens one popup of the kind and closes it again.
    bool OpenAndClose(Popup popup);

private:
    bool SymbolEditor();
    bool RadialMenu(bool placeOrder);
    // The close spot of the ticket that shows, if one does.
    bool CloseTicket();
    bool StackedOrders();
    bool TabMenu(bool choose);
    bool PopupPanel();
    bool OrderTip();
    bool DomTip();

    void AwaitSinglePress(POINT screen);
    std::optional<POINT> TabPoint(int index);
    void MoveView(int width);
    void FocusLadder();
    int WorkingOrdersAt(double price) const;

    VexaControl& control_;
    host::TestHost& host_;
    host::SimulatedMarket& market_;
    // The last press of the hand, for the double-click time.
    POINT lastPress_{};
    std::optional<std::uint64_t> lastPressTick_;
};

}  // namespace vexa::trader

#pragma GCC visibility pop
