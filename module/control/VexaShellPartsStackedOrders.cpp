// The stacked-orders popup of a cell with several orders: the orders it lists are those the main
// ladder shows at the popup's price, also while the ladder compresses its scale.
#include "grid/ZGrid.h"
#include "module/control/VexaShellParts.h"
#include "module/hub/IZShellMgr.h"
#include "popups/CCompressAwareStackedOrderFilter.h"
#include "popups/ZStackedOrderWnd.h"

std::unique_ptr<IZStackedOrderWnd> VexaShellParts::CreateStackedOrderWnd(IZStackedPopupController& controller,
                                                                         IZActionController& actions, IZShellMgr* hub,
                                                                         IZShellObject* shell, IZGrid& ladder)
{
    // The ladder the shell hands over is its main ZGrid; another grid maps no prices.
    auto filter = std::make_unique<CCompressAwareStackedOrderFilter>(&controller, dynamic_cast<ZGrid*>(&ladder));
    return std::make_unique<ZStackedOrderWnd>(&controller, &actions, hub, shell, std::move(filter));
}
