// The stacked-orders popup as the shell sees it: the working orders at one price of the main ladder.
#pragma once

#include <string>

class IZStackedOrderWnd {
public:
    virtual ~IZStackedOrderWnd() = default;
    // The price whose orders it lists.
    virtual double GetPrice() const = 0;
    virtual void Hide(bool notify) = 0;
    virtual bool IsVisible() const = 0;
    // The popup's caption for a price text and a side.
    virtual std::wstring MakeTitle(const std::wstring& price, int side) const = 0;
};
