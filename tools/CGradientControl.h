// CGradientControl: the mix-in of every control that paints differently in the gradient look and the flat
// look. Live instances sit in one registry; SetGradientMode switches the global look, tells every
// registered control and invalidates the windows they name. The mix-in paints nothing itself.
#pragma once

#include <set>

#include "platform/core/handles.h"

class CGradientControl {
public:
    CGradientControl();
    virtual ~CGradientControl();
    CGradientControl(const CGradientControl&) = delete;
    CGradientControl& operator=(const CGradientControl&) = delete;

    // Told of a new look (true = gradient); answers a window to invalidate, or null when the control
    // has refreshed itself.
    virtual HWND OnGradientModeChanged(bool gradient) = 0;

    // A switch to the look in force does nothing. Otherwise the flag changes first, then every control
    // is told once, in the registry's order (ascending address), and a window it answers is invalidated
    // whole without erasing; the repaint comes through the ordinary paint messages.
    static void SetGradientMode(bool gradient);
    static bool IsGradientMode();

private:
    // Ordered by address; a control is in it exactly for its lifetime.
    static std::set<CGradientControl*>& Registry();
    static bool& Mode();
};
