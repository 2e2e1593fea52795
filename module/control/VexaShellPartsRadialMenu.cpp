// The radial order menu of the main ladder.
#include "module/control/VexaShellParts.h"

std::unique_ptr<IZgMenu> VexaShellParts::CreateRadialMenu(std::function<void(const PlaceOrderInfo&)>)
{
    return nullptr;
}
