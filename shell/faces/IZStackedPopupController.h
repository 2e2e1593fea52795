// The shell's face toward the stacked-orders window and its order filter.
#pragma once

class IZStackedPopupController {
public:
    virtual ~IZStackedPopupController() = default;
    // After every close of the window: a modify action still under way ends without being applied.
    virtual void OnPopupClosed() = 0;
    // The price whose orders the window lists.
    virtual double GetPopupPrice() const = 0;
    // The side the window lists, from the main ladder's current column: 1 buy, 2 sell, 0 neither.
    virtual int GetPopupSide() const = 0;
};
