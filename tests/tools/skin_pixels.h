// What the tests of the combo boxes share: the pixels of the drop-down skins as the visual loads them,
// and a fixture base with a manual clock, a desktop, the English module as the class library's resources
// (where the skins come from) and the flat look for the length of a test.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/mfc/dc.h"
#include "platform/window/window.h"
#include "tests/support/class_library_resources.h"
#include "tools/CGradientControl.h"
#include "tools/TPComboVisual.h"

namespace vexa::test {

inline COLORREF SkinPixel(UINT id, int x, int y)
{
    CBitmap* skin = LoadCachedBitmap(id, 0xFFFFFFFF);
    if (!skin)
        return CLR_INVALID;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(skin);
    const COLORREF c = dc.GetPixel(x, y);
    dc.SelectObject(old);
    return c;
}

class FlatComboTest : public ::testing::Test {
protected:
    FlatComboTest() { CGradientControl::SetGradientMode(false); }
    ~FlatComboTest() override { CGradientControl::SetGradientMode(true); }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    ScopedClassLibraryResources resources;
};

}  // namespace vexa::test
