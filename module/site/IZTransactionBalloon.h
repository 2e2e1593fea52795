// The views' order-transaction balloon.
#pragma once

#include <string>

class IZTransactionBalloon {
public:
    virtual ~IZTransactionBalloon() = default;

    virtual bool IsVisible() = 0;
    // Shows the balloon of the order (its GUID text) at a point in screen coordinates.
    virtual void Popup(int x, int y, const std::wstring& orderGuid) = 0;
    virtual void Hide() = 0;
};
