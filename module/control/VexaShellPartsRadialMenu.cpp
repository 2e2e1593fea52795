// The radial order menu of the main ladder.
#include "module/control/VexaShellParts.h"
#include "popups/ZgMenu.h"

std::unique_ptr<IZgMenu> VexaShellParts::CreateRadialMenu(std::function<void(const PlaceOrderInfo&)> placeOrder)
{
    return std::make_unique<ZgMenu>(std::move(placeOrder));
}
