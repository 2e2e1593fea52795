// Without the layered-window functions every wrapper refuses, and the loader never looks again, not even
// once the functions would be there.
#include <gtest/gtest.h>

#include "grid/LayeredWindowApi.h"
#include "platform/modules/proc_address.h"
#include "platform/window/compositor.h"
#include "platform/window/window.h"

namespace {

TEST(LayeredWindowApiMissingTest, EveryWrapperRefusesAndTheLookupIsNotRepeated)
{
    EXPECT_FALSE(LoadLayeredWindowApi());
    const int lookups = platform::ProcAddressLookups();
    EXPECT_FALSE(LoadLayeredWindowApi());
    EXPECT_EQ(platform::ProcAddressLookups(), lookups);

    platform::ScopedDesktop desktop;  // a desktop that has the functions
    ASSERT_NE(GetProcAddress(GetModuleHandleW(L"USER32.DLL"), "UpdateLayeredWindow"), nullptr);
    const HWND window = CreateWindowExW(WS_EX_LAYERED, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                        nullptr, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_FALSE(LoadLayeredWindowApi());
    EXPECT_FALSE(SetWindowOpacityPercent(window, 50));
    EXPECT_FALSE(SetLayeredWindowAttributesSafe(window, 0, 10, LWA_ALPHA));
    EXPECT_FALSE(UpdateLayeredWindowSafe(window, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, ULW_OPAQUE));
    // The window itself still takes the attributes from the system function.
    EXPECT_TRUE(SetLayeredWindowAttributes(window, 0, 10, LWA_ALPHA));
    EXPECT_EQ(platform::ProcAddressLookups(), lookups + 1);
}

}  // namespace
