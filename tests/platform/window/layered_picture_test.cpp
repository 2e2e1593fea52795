// What a layered menu with a click-through overlay leans on: per-pixel alpha pictures and colour-keyed
// constant-alpha ones, the top byte that GDI drawing and screen captures leave 0 and SetDIBits keeps,
// a shown window that has not drawn yet staying out of the composition, clicks through a transparent
// layered window, and a capture taken while the right button is held on another window.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/window/compositor.h"
#include "platform/window/input.h"
#include "tests/platform/window/window_fixture.h"

namespace {

using vexa::test::WindowTest;
namespace input = platform::input;

// The negative height makes row 0 the top one, so in these tests pixel (x, y) sits at index y *
// width + x. Rows of 32-bit pixels need no padding, which lets a plain vector of width * height
// values serve as the buffer.
BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Each pass fills the window from the bitmap's corner and then again from (10, 5). The bitmap is
// 30x20, so the second source covers only picture columns 0..19 and rows 0..14 of a 30x20 window.
// Pixels beyond that must read 0, not the green left by the first update.
TEST_F(WindowTest, ALayeredPictureUpdatedAgainKeepsNothingOfTheOneBefore)
{
    // The second picture comes from a point that leaves the window's right and bottom parts outside the
    // source: those parts are 0 however the first picture filled them, at the same size or another.
    const HWND menu = Make(WS_POPUP, RECT{0, 0, 30, 20}, nullptr, 0, WS_EX_LAYERED);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 20);
    // Selecting and deselecting at once yields the DC's original bitmap for the cleanup, and
    // leaves the new one out of every DC, which SetDIBits requires of its bitmap.
    const HGDIOBJ old = SelectObject(memory, bitmap);
    SelectObject(memory, old);
    BITMAPINFO info = TopDown32(30, 20);
    std::vector<std::uint32_t> pixels(30 * 20, 0xFF00FF00u);
    ASSERT_EQ(SetDIBits(memory, bitmap, 0, 20, pixels.data(), &info, DIB_RGB_COLORS), 20);
    SelectObject(memory, bitmap);
    // The constant alpha is 255, so it scales nothing and only the alpha in each pixel counts.
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The repeated size checks an update that can reuse the picture's storage, the smaller one an
    // update that changes its dimensions.
    for (SIZE size : {SIZE{30, 20}, SIZE{30, 20}, SIZE{20, 10}}) {
        SCOPED_TRACE(size.cx);
        POINT whole{0, 0};
        ASSERT_TRUE(UpdateLayeredWindow(menu, screen, nullptr, &size, memory, &whole, 0, &perPixel, ULW_ALPHA));
        // The far corner is green first, which proves there is something to be left over when the
        // offset update follows.
        EXPECT_EQ(platform::LayeredPicturePixel(menu, size.cx - 1, size.cy - 1), 0xFF00FF00u);
        POINT offset{10, 5};
        ASSERT_TRUE(UpdateLayeredWindow(menu, screen, nullptr, &size, memory, &offset, 0, &perPixel, ULW_ALPHA));
        EXPECT_EQ(platform::LayeredPicturePixel(menu, 0, 0), 0xFF00FF00u);
        // The last pixel the offset source still reaches: (19, 14) in the 30x20 picture, and (19,
        // 9) in the 20x10 one, where the window ends before the source does.
        EXPECT_EQ(platform::LayeredPicturePixel(menu, std::min(19, int(size.cx) - 1), std::min(14, int(size.cy) - 1)),
                  0xFF00FF00u);
        // Column 20 exists only in the wider picture. There it is cleared to 0; in the 20-wide one
        // the point is outside and the result is an empty optional, which differs from a pixel of
        // value 0.
        EXPECT_EQ(platform::LayeredPicturePixel(menu, 20, 0), size.cx > 20 ? 0u : std::optional<std::uint32_t>{});
        EXPECT_EQ(platform::LayeredPicturePixel(menu, 0, 15), size.cy > 15 ? 0u : std::optional<std::uint32_t>{});
        // At 20x10 the offset source spans columns 10..29 and rows 5..14, all within the bitmap,
        // so the corner stays green.
        EXPECT_EQ(platform::LayeredPicturePixel(menu, size.cx - 1, size.cy - 1), size.cx > 20 ? 0u : 0xFF00FF00u);
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the original goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Three windows are stacked on the same 40x40 square: a white one, a layered menu with per-pixel
// alpha, and a click-through overlay with a colour key. All start at the desktop's origin, so
// bitmap, window and screen coordinates are the same numbers.
TEST_F(WindowTest, LayeredPicturesBlendByPixelAlphaOrByKeyAndConstantAlpha)
{
    const HWND back = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
    HDC backDC = GetDC(back);
    const RECT all{0, 0, 40, 40};
    FillRect(backDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(back, backDC);
    // Created hidden: the window gets its picture from UpdateLayeredWindow first and is shown
    // afterwards.
    const HWND menu = Make(WS_POPUP, RECT{0, 0, 40, 40}, nullptr, 0, WS_EX_LAYERED);
    const HWND overlay = Make(WS_POPUP, RECT{0, 0, 40, 40}, menu, 0, WS_EX_LAYERED | WS_EX_TRANSPARENT);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    // Black with alpha 128 everywhere (a premultiplied shade), one opaque red pixel.
    BITMAPINFO info = TopDown32(40, 40);
    std::vector<std::uint32_t> pixels(40 * 40, 0x80000000u);
    // Index 205, which is pixel (5, 5). Full alpha there must hide the white completely, unlike
    // the shade around it.
    pixels[5 * 40 + 5] = 0xFFFF0000u;
    SelectObject(memory, old);
    ASSERT_EQ(SetDIBits(memory, bitmap, 0, 40, pixels.data(), &info, DIB_RGB_COLORS), 40);
    SelectObject(memory, bitmap);
    SIZE size{40, 40};
    POINT source{0, 0};
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(menu, screen, nullptr, &size, memory, &source, 0, &perPixel, ULW_ALPHA));
    ShowWindow(menu, SW_SHOWNA);
    // Premultiplied black adds nothing, and white keeps (255 - 128) / 255 of its value: 255 * 127
    // / 255 = 127 in each channel.
    EXPECT_EQ(platform::DesktopPixel(20, 20), RGB(127, 127, 127));
    EXPECT_EQ(platform::DesktopPixel(5, 5), RGB(0xFF, 0, 0));
    // The stored picture keeps its own alpha, apart from the blended desktop. A missing pixel
    // becomes 0 and fails the comparison.
    EXPECT_EQ(platform::LayeredPicturePixel(menu, 20, 20).value_or(0) >> 24, 0x80u);

    // The overlay: black is the key, the rest at constant alpha 255.
    const RECT spot{10, 10, 20, 20};
    // The same bitmap is drawn over for the overlay. The menu's picture must be a copy of its own,
    // since the check at (30, 30) still expects the menu's shade after this.
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(memory, &spot, green);
    DeleteObject(green);
    // With no AC_SRC_ALPHA the top byte is ignored. That matters here because the fills above
    // leave it 0, which would be no usable alpha for the green.
    BLENDFUNCTION constant{AC_SRC_OVER, 0, 255, 0};
    ASSERT_TRUE(
        UpdateLayeredWindow(overlay, screen, nullptr, &size, memory, &source, 0, &constant, ULW_COLORKEY | ULW_ALPHA));
    ShowWindow(overlay, SW_SHOWNA);
    // This point lies in the opaque green spot, not in the keyed area. The hit test below uses it
    // too, so a click passes because of the window's transparent style and not because of a
    // see-through pixel.
    EXPECT_EQ(platform::DesktopPixel(15, 15), RGB(0, 200, 0));
    EXPECT_EQ(platform::DesktopPixel(30, 30), RGB(127, 127, 127));
    // Clicks go through the transparent overlay to the menu under it.
    EXPECT_EQ(WindowFromPoint(POINT{15, 15}), menu);

    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// The bitmap takes a round trip: a screen capture goes in by BitBlt and out by GetDIBits, then a
// marked buffer goes in by SetDIBits and out again.
TEST_F(WindowTest, GdiDrawingAndScreenCapturesLeaveTheTopByteZeroAndSetDIBitsKeepsIt)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20});
    HDC dc = GetDC(w);
    const RECT all{0, 0, 20, 20};
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, 20, 20, screen, 0, 0, SRCCOPY);
    // GetDIBits and SetDIBits both want the bitmap selected into no DC, so it is taken out before
    // the first of them.
    SelectObject(memory, old);
    BITMAPINFO info = TopDown32(20, 20);
    // Starting from all ones means a top byte of 0 must have been written by GetDIBits and cannot
    // be a leftover of the buffer.
    std::vector<std::uint32_t> pixels(20 * 20, 0xFFFFFFFFu);
    ASSERT_EQ(GetDIBits(memory, bitmap, 0, 20, pixels.data(), &info, DIB_RGB_COLORS), 20);
    // Pixel (10, 10). In a 32-bit DIB red is in bits 16..23, so RGB(10, 20, 30) reads 0x0A, 0x14,
    // 0x1E from high to low, the reverse of a COLORREF.
    EXPECT_EQ(pixels[10 * 20 + 10], 0x000A141Eu);
    pixels[0] = 0x01FFFFFFu;  // a mark in the top byte
    ASSERT_EQ(SetDIBits(memory, bitmap, 0, 20, pixels.data(), &info, DIB_RGB_COLORS), 20);
    std::vector<std::uint32_t> back(20 * 20, 0);
    GetDIBits(memory, bitmap, 0, 20, back.data(), &info, DIB_RGB_COLORS);
    EXPECT_EQ(back[0], 0x01FFFFFFu);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(WindowTest, AShownWindowThatHasNotDrawnStaysOutOfTheScreen)
{
    const HWND under = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
    HDC dc = GetDC(under);
    const RECT all{0, 0, 40, 40};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    ReleaseDC(under, dc);
    // Made without WS_VISIBLE so that the handler is in place before showing the window can ask it
    // to erase.
    const HWND fresh = Make(WS_POPUP, RECT{0, 0, 40, 40});
    Handle(fresh, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Returning 1 reports the background as erased although nothing was painted, so the window
        // is visible but has no content yet.
        if (message == WM_ERASEBKGND)
            return 1;
        return std::nullopt;
    });
    ShowWindow(fresh, SW_SHOWNA);
    // The blue of the window below must show through, even though the fresh window covers the same
    // area.
    EXPECT_EQ(platform::DesktopPixel(20, 20), RGB(0, 0, 200));
}

// The press goes to the window under the cursor, while the release goes to whichever window holds
// the capture by then, even with the cursor outside it.
TEST_F(WindowTest, ACaptureTakenWhileTheRightButtonIsHeldGetsTheReleaseInItsOwnCoordinates)
{
    const HWND owner = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
    const HWND menu = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    input::MoveTo(POINT{50, 50});
    input::ButtonDown(input::Button::Right);
    // The press has to be delivered before the capture changes, otherwise it could be routed to
    // the menu as well.
    platform::PumpMessages();
    EXPECT_EQ(Entries(owner, WM_RBUTTONDOWN).size(), 1u);
    SetCapture(menu);
    Clear();
    input::MoveTo(POINT{20, 30});
    input::ButtonUp(input::Button::Right);
    platform::PumpMessages();
    const std::vector<vexa::test::Logged> up = Entries(menu, WM_RBUTTONUP);
    ASSERT_EQ(up.size(), 1u);
    // The menu's origin is (100, 100), so the release at (20, 30) is 20 - 100 = -80 and 30 - 100 =
    // -70. GET_X_LPARAM and GET_Y_LPARAM keep the sign, which LOWORD and HIWORD would lose.
    EXPECT_EQ(GET_X_LPARAM(up[0].lParam), -80);
    EXPECT_EQ(GET_Y_LPARAM(up[0].lParam), -70);
    EXPECT_TRUE(Entries(owner, WM_RBUTTONUP).empty());
    ReleaseCapture();
}

}  // namespace
