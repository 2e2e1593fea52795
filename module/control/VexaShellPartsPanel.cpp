// The order-entry panels (panel A and panel B of the view).
#include "module/control/VexaShellParts.h"

std::unique_ptr<IZTrelvoCtrlPanel> VexaShellParts::CreateCtrlPanel(const ZTrelvoCtrlPanelCallbacks&) { return nullptr; }
