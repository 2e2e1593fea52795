// The view's working orders against the host's, as a session checks them at its end: every order the
// hub files (but the local orders of an OCO chain, which the host does not know yet) is one the host
// works, working in the hub at the host's price and size (and second price for a stop-limit order),
// and every order the host works is in the hub.
#pragma once

#include <functional>
#include <string>

#include "host/SimulatedMarket.h"
#include "module/hub/IZDataProvider.h"

namespace vexa::host {

// Calls fault with a line for each difference; answers how many orders the host works.
int CompareWorkingOrders(const IZDataProvider& hub, const SimulatedMarket& market,
                         const std::function<void(const std::string&)>& fault);

}  // namespace vexa::host
