// The stacked-orders popup of a cell with several orders.
#include "module/control/VexaShellParts.h"

std::unique_ptr<IZStackedOrderWnd> VexaShellParts::CreateStackedOrderWnd() { return nullptr; }
