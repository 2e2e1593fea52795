#include "tools/CGradientControl.h"

#include <vector>

#include "platform/window/paint.h"

CGradientControl::CGradientControl() { Registry().insert(this); }

CGradientControl::~CGradientControl() { Registry().erase(this); }

std::set<CGradientControl*>& CGradientControl::Registry()
{
    static std::set<CGradientControl*> registry;
    return registry;
}

bool& CGradientControl::Mode()
{
    static bool gradient = true;
    return gradient;
}

bool CGradientControl::IsGradientMode() { return Mode(); }

void CGradientControl::SetGradientMode(bool gradient)
{
    if (gradient == Mode())
        return;
    Mode() = gradient;
    // A control may not be made or destroyed from its own notification; the copy keeps the walk sound
    // should one be destroyed by another's, and such a control is skipped.
    const std::vector<CGradientControl*> controls(Registry().begin(), Registry().end());
    for (CGradientControl* control : controls) {
        if (!Registry().count(control))
            continue;
        if (HWND hwnd = control->OnGradientModeChanged(gradient))
            InvalidateRect(hwnd, nullptr, FALSE);
    }
}
