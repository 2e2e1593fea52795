// The stacked-orders popup as the shell sees it: the working orders at one price of the main ladder.
#pragma once

#include <string>

#include "platform/core/handles.h"

class IZStackedOrderWnd {
public:
    virtual ~IZStackedOrderWnd() = default;
    // The price whose orders it lists.
    virtual double GetPrice() const = 0;
    virtual void Hide(bool notify) = 0;
    virtual bool IsVisible() const = 0;
    // The popup's caption for a price text and a side.
    virtual std::wstring MakeTitle(const std::wstring& price, int side) const = 0;
    virtual void SetPrice(double price) = 0;
    // Opens the popup (or moves the open one) with its bottom-right corner at the screen point.
    virtual void ShowAt(const std::wstring& title, int x, int y, HWND ownerWindow) = 0;
    // The popup's window, for bringing it to the top; null while it is closed.
    virtual HWND GetPopupWindow() const = 0;
};
