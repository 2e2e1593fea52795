// ZStackedOrderWnd: the stacked-orders window, a popup grid window whose grid lists the working orders
// at one price and side of the main ladder, which the owner (the view's IZStackedPopupController)
// supplies. The trader selects, drags, cancels and modifies them there as on the ladder. The window
// object lives as long as the view keeps it; its Windows window exists only while it is shown, and each
// showing reloads the grid from the hub. It closes through the grid's focus loss, its close button,
// WM_CLOSE, its owner, and by itself when one order is left at the price. A reload that finds no order
// leaves it open, shrunk to its caption.
#pragma once

#include <memory>
#include <string>

#include "popups/CStackedOrderFilter.h"
#include "popups/ZOrderGrid.h"
#include "popups/ZPopupGridWnd.h"
#include "shell/faces/IZStackedOrderWnd.h"

class IZStackedPopupController;

class ZStackedOrderWnd : public ZPopupGridWnd, public IZStackedOrderWnd {
public:
    using CStackedOrderFilter = ::CStackedOrderFilter;

    // The grid gets the action controller, the hub and the shell object; without a filter the window
    // lists the orders at the owner's price and side (CStackedOrderFilter).
    ZStackedOrderWnd(IZStackedPopupController* owner, IZActionController* actions, IZShellMgr* hub,
                     IZShellObject* shell, std::unique_ptr<IZOrderFilter> filter = nullptr);
    ~ZStackedOrderWnd() override;

    // Makes the window (when it does not exist) and puts its bottom-right corner at the screen point,
    // inside the monitor's work area. Without an owner window it is a top-level layered tool window.
    void ShowAt(const std::wstring& title, int x, int y, HWND ownerWindow) override;
    double GetPrice() const override { return price_; }
    void SetPrice(double price) override { price_ = price; }
    // The side's prefix, then the text.
    static std::wstring MakeTitle(int side, const std::wstring& text);
    std::wstring MakeTitle(const std::wstring& price, int side) const override { return MakeTitle(side, price); }
    bool IsVisible() override { return ZPopupGridWnd::IsVisible(); }
    bool IsVisible() const override { return const_cast<ZStackedOrderWnd*>(this)->IsVisible(); }
    // The base's close, then the owner hears of it and the price goes.
    void Hide(bool destroy) override;
    HWND GetPopupWindow() const override { return m_hWnd; }

    ZOrderGrid& GetOrderGrid() const { return *orderGrid_; }

    // Hands the order grid to the base once, with the default colour sets.
    void CreateGrid(int columnCount) override;
    // Closes unless the focus is on the close button or the grid drags an order.
    void OnCloseRequest() override;
    // The window closes through its grid, not on its own focus loss.
    void OnKillFocus() override {}

protected:
    // One row left closes the window; otherwise it fits the grid.
    afx_msg LRESULT OnContentSizeChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::shared_ptr<ZOrderGrid> orderGrid_;
    IZStackedPopupController* owner_;
    double price_ = OM_NO_PRICE;
};
