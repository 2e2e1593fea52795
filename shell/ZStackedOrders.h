// The stacked-orders popup of the trading view: the window that lists the working orders of one cell
// of the main ladder, made on first use, and the working-orders grid that registers with the shell
// while its window exists. The shell keeps the two faces the popup talks to (IZStackedPopupController,
// IZActionController) and forwards here what concerns the popup and its grid.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "platform/core/geometry.h"
#include "shell/faces/IZOrderGrid.h"
#include "shell/faces/IZStackedOrderWnd.h"

class ZStackedOrders {
public:
    using PopupFactory = std::function<std::unique_ptr<IZStackedOrderWnd>()>;

    // make creates the popup window object; it may make none.
    explicit ZStackedOrders(PopupFactory make) : make_(std::move(make)) {}

    // The popup, made on first use; null when none can be made.
    IZStackedOrderWnd* GetPopup();
    // The popup made so far, null before the first use.
    IZStackedOrderWnd* GetWnd() const { return popup_.get(); }
    bool IsVisible() const { return popup_ && popup_->IsVisible(); }
    // Whether orders of a cell open the popup: two or more, while it is not shown.
    bool ShouldOpen(std::size_t orders) const { return orders >= 2 && !IsVisible(); }
    // Lists the orders at the price, titled with the price's text and the side, the popup's corner at
    // the screen point; nothing before the popup is made.
    void Open(double price, const std::wstring& priceText, int side, POINT at);
    // Hides the shown popup; false when it was not shown.
    bool Hide();
    // Brings the shown popup's window to the top with the focus; false when it was not shown.
    bool BringToFront();
    // The price the popup lists; no price before it is made.
    double GetPrice() const;
    // Escape and the keypad minus close a shown popup: true when the key did that.
    bool CloseByKey(unsigned key);

    // The working-orders grid while its window exists.
    void SetActiveAction(IZOrderGrid* grid) { activeGrid_ = grid; }
    void ClearActiveAction() { activeGrid_ = nullptr; }
    // The registered grid while it is busy (dragging, executing a key, waiting for a modification).
    IZOrderGrid* GetBusyOrderGrid() const { return activeGrid_ && activeGrid_->IsBusy() ? activeGrid_ : nullptr; }
    // The busy grid shows the size typed for the one order under modification; nothing for none or
    // several, or without a busy grid window.
    void ShowTypedQuantity(const std::list<std::wstring>& modifying, int quantity, const std::wstring& text,
                           int filled);

private:
    PopupFactory make_;
    std::unique_ptr<IZStackedOrderWnd> popup_;
    IZOrderGrid* activeGrid_ = nullptr;
};
