// The face of the two-state buttons of the special-properties row while they are checked: the face,
// frame and text roles (6 to 13, 17 and 18) take the orange of RGB(241, 102, 35) made a ninth brighter;
// every other role, and every role of an unchecked button, keeps the button's own colour.
#pragma once

#include "controls/ZButton.h"

COLORREF CheckedButtonColor(ZButton& button, int role);
