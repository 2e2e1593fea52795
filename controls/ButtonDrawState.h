// The drawing state of a button face: the bits a button passes to its visual.
#pragma once

#include "platform/core/types.h"

enum ButtonDrawState : UINT {
    eBtnStatePressed = 1,
    eBtnStateHot = 2,  // the mouse is over the button
    eBtnStateDefault = 4,
    eBtnStateFocused = 8,
    eBtnStateDisabled = 16,
    eBtnStateChecked = 32,  // checkable buttons only
    eBtnStateUnchecked = 64,
};
