// Without layered windows the radial menu runs in region mode: the screen under it captured and
// darkened around the ring, the window cut to the fade's disc, the label box and open sub-entries.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/popups/ZgMenuFixture.h"

namespace vexa::test {
namespace {

TEST_F(ZgMenuTest, InRegionModeTheMenuIsTheDarkenedScreenCutToItsShape)
{
    // A white owner under the whole menu.
    owner.handler = [](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ERASEBKGND)
            return 1;
        return std::nullopt;
    };
    MoveWindow(owner, 100, 0, 1100, 1000, TRUE);
    HDC dc = GetDC(owner);
    const RECT all{0, 0, 1100, 1000};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(owner, dc);

    Open();
    EXPECT_EQ(menu.GetMode(), 2);
    const HWND w = menu.GetWindow();
    EXPECT_FALSE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(menu.GetOverlayWindow(), nullptr);
    EXPECT_EQ(WindowFromPoint(POINT{kAt.x + 300, kAt.y}), owner.hwnd);  // outside the disc
    EXPECT_EQ(WindowFromPoint(POINT{kAt.x, kAt.y + 150}), w);

    // On the ring between two entries the white screen shows darkened by the shade there.
    const int x = static_cast<int>(475 + 120 * std::cos(22.0 * std::numbers::pi / 180.0));
    const int y = static_cast<int>(475 + 120 * std::sin(22.0 * std::numbers::pi / 180.0));
    const COLORREF ring = platform::DesktopPixel(kAt.x - 475 + x, kAt.y - 475 + y);
    EXPECT_LT(ring & 0xFF, 0x80u);
    EXPECT_GT(ring & 0xFF, 0x60u);
    EXPECT_EQ(ring & 0xFF, (ring >> 8) & 0xFF);

    // The label box of the right entry lies below the disc and joins the shape.
    MoveToMenuPoint(700, 475);
    ASSERT_TRUE(menu.HasChoice());
    EXPECT_EQ(WindowFromPoint(POINT{kAt.x, kAt.y + 245}), w);
    ReleaseRight();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(menu.GetPendingTicket());
    EXPECT_FALSE(IsWindowVisible(w));
}

}  // namespace
}  // namespace vexa::test
