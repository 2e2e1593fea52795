// On a system without layered windows a box without an owner is an opaque tool popup, and the popups
// built on it open all the same.
#include "popups/ZPopupGridWnd.h"
#include "tests/popups/FramedPopupFixture.h"

namespace vexa::test {
namespace {

using ZOverlayBoxOpaqueTest = FramedPopupTest;

TEST_F(ZOverlayBoxOpaqueTest, ABoxWithoutOwnerIsAnOpaqueToolPopup)
{
    ZOverlayBox box;
    ASSERT_TRUE(box.Create(200, 200, 150, 100, L"Orders", L"OverlayBoxTest", nullptr, WS_POPUP, 0));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE));
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_LAYERED);
    ShowWindow(box, SW_SHOWNA);
    platform::PumpMessages();
    EXPECT_EQ(ScreenPixel(box, 0, 99), 0x666666u);
    EXPECT_EQ(ScreenPixel(box, 75, 60), 0xFFFFFFu);

    ZPopupGridWnd popup(2);
    popup.Show(300, 300, nullptr);
    ASSERT_TRUE(IsWindow(popup));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(popup, GWL_EXSTYLE)) & (WS_EX_TOPMOST | WS_EX_LAYERED),
              static_cast<DWORD>(WS_EX_TOPMOST));
}

}  // namespace
}  // namespace vexa::test
