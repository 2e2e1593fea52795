// The layered-window functions where the system has them: found once, the wrappers refuse windows that
// do not exist, and the opacity is a percentage of full alpha, at most 100. (Their absence is tested
// in a binary of its own, as the loader's failure is final for the process.)
#include <gtest/gtest.h>

#include "grid/LayeredWindowApi.h"
#include "platform/modules/proc_address.h"
#include "platform/window/compositor.h"
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

using LayeredWindowApiTest = WindowTest;

TEST_F(LayeredWindowApiTest, TheFunctionsAreLookedUpOnceAndTheOpacityIsAPercentage)
{
    ASSERT_TRUE(LoadLayeredWindowApi());
    const int lookups = platform::ProcAddressLookups();
    EXPECT_TRUE(LoadLayeredWindowApi());
    EXPECT_EQ(platform::ProcAddressLookups(), lookups);

    const HWND window = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40}, nullptr, 0, WS_EX_LAYERED);
    struct Case {
        BYTE percent;
        BYTE alpha;
    };
    for (const Case c : {Case{150, 255}, Case{100, 255}, Case{50, 127}, Case{0, 0}}) {
        EXPECT_TRUE(SetWindowOpacityPercent(window, c.percent));
        BYTE alpha = 1;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, c.alpha) << int(c.percent);
        EXPECT_EQ(flags, LWA_ALPHA);
    }
    EXPECT_TRUE(SetLayeredWindowAttributesSafe(window, RGB(1, 2, 3), 0, LWA_COLORKEY));
    // A window that is not layered refuses, as the system function does.
    const HWND plain = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
    EXPECT_FALSE(SetWindowOpacityPercent(plain, 50));
    DestroyWindow(plain);
    EXPECT_FALSE(SetWindowOpacityPercent(plain, 50));
    EXPECT_FALSE(UpdateLayeredWindowSafe(plain, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, ULW_OPAQUE));

    EXPECT_EQ(GetModuleHandleW(L"kernel32.dll"), nullptr);
    EXPECT_EQ(GetProcAddress(GetModuleHandleW(L"user32"), "MessageBoxW"), nullptr);
}

}  // namespace
}  // namespace vexa::test
