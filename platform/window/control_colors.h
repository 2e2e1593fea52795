// The default answer to the WM_CTLCOLOR* messages (DefWindowProc's): the system colours of the kind of
// control that asks. Edit controls and list boxes get the window colours, scroll bars the scroll-bar
// colour, buttons, statics, dialogs and message boxes the 3-D face with the window text.
#pragma once

#include "platform/window/messages.h"

namespace platform {

// Sets the text and background colours of the control's DC and answers the system brush; null for a
// message outside WM_CTLCOLORMSGBOX ... WM_CTLCOLORSTATIC.
HBRUSH DefaultControlColor(UINT message, HDC dc);

}  // namespace platform
