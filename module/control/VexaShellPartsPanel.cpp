// The order-entry panels (panel A and panel B of the view).
#include "module/control/VexaShellParts.h"
#include "panel/ZTrelvoCtrlPanel.h"

std::unique_ptr<IZTrelvoCtrlPanel> VexaShellParts::CreateCtrlPanel(const ZTrelvoCtrlPanelCallbacks& callbacks)
{
    return std::make_unique<ZTrelvoCtrlPanel>(callbacks);
}
