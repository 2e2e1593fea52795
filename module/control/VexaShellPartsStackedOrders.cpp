// The stacked-orders popup of a cell with several orders.
#include "module/control/VexaShellParts.h"

std::unique_ptr<IZStackedOrderWnd> VexaShellParts::CreateStackedOrderWnd(IZStackedPopupController&, IZActionController&,
                                                                         IZShellMgr*, IZShellObject*, IZGrid&)
{
    return nullptr;
}
