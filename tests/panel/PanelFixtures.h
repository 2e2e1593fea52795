// What the panel's tests share: a visible host window that reflects its children's notifications, the
// platform's clock and desktop, the English module as the text library and the class library's
// resources as the module's (the indicator's bitmaps), a font, and clicks on child windows.
#pragma once

#include <gtest/gtest.h>

#include "platform/atl/atl.h"
#include "platform/core/clock.h"
#include "platform/window/input.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/class_library_resources.h"
#include "tests/support/recording_executor.h"
#include "tests/support/reflecting_host.h"

namespace panel_test {

inline LOGFONTW PanelFont(int height = -12)
{
    LOGFONTW f{};
    f.lfHeight = height;
    f.lfWeight = 700;
    wcscpy(f.lfFaceName, L"Tahoma");
    return f;
}

class PanelTest : public ::testing::Test {
protected:
    PanelTest()
    {
        vexa::test::RegisterEnglishResources();
        previousResources = ATL::_AtlBaseModule.SetResourceInstance(classLibrary.module());
        RECT r{0, 0, 600, 200};
        host.Create(nullptr, &r, L"", WS_POPUP | WS_VISIBLE);
        platform::PumpMessages();
    }
    ~PanelTest() override
    {
        host.DestroyWindow();
        ATL::_AtlBaseModule.SetResourceInstance(previousResources);
    }

    // A left click in the middle of a window, pumped until handled.
    static void ClickOn(HWND window)
    {
        RECT r;
        GetWindowRect(window, &r);
        platform::input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        platform::PumpMessages();
    }
    COLORREF PixelOf(HWND window, int x, int y)
    {
        platform::PumpMessages();
        HDC dc = GetDC(window);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    vexa::test::ScopedClassLibraryResources classLibrary;
    HINSTANCE previousResources = nullptr;
    vexa::test::ReflectingHost host;
    vexa::test::RecordingExecutor executor;
};

}  // namespace panel_test
