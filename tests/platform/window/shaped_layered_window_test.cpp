// What a shaped, translucent popup that follows its own timer leans on: a window destroyed inside its own
// timer message, a layered window with a constant alpha and a region at once, leave tracking while the
// region changes, the failing work-area query, and the transparent blit with a red key.
#include <gtest/gtest.h>

#include "platform/window/compositor.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "tests/platform/window/window_fixture.h"

namespace {

using vexa::test::WindowTest;
namespace input = platform::input;

constexpr COLORREF kFill = RGB(200, 0, 0);

void Fill(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

TEST_F(WindowTest, AWindowDestroyedInItsOwnTimerAnswersZeroAfterwardsAndItsTimerStops)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{10, 10, 60, 60});
    int ticks = 0;
    // Both start at -1, so a 0 afterwards can only come from the calls made on the destroyed
    // handle.
    LRESULT afterDef = -1, afterCall = -1;
    Handle(w, [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_TIMER)
            return std::nullopt;
        ++ticks;
        // The rest of the handler runs with a dead handle, as code does that closes its window and
        // then falls through to default processing.
        DestroyWindow(hwnd);
        afterDef = DefWindowProcW(hwnd, WM_TIMER, 7, 0);
        afterCall = CallWindowProcW(DefWindowProcW, hwnd, WM_PAINT, 0, 0);
        return 0;
    });
    ASSERT_NE(SetTimer(w, 7, 100, nullptr), 0u);
    platform::AdvanceAndPump(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(afterDef, 0);
    EXPECT_EQ(afterCall, 0);
    // Ten more periods would pass here if the timer had outlived its window.
    platform::AdvanceAndPump(1000);
    EXPECT_EQ(ticks, 1);
}

TEST_F(WindowTest, ALayeredWindowWithARegionPaintsIsHitAndComposedOnlyInsideItAtItsAlpha)
{
    const HWND back = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
    Handle(back, [](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Fill(dc, RECT{0, 0, 200, 200}, RGB(0, 0, 200));
        EndPaint(hwnd, &ps);
        return 0;
    });
    // Created hidden, so the alpha and the region are both in place before the first show.
    const HWND w = Make(WS_POPUP, RECT{50, 50, 150, 150}, nullptr, 0, WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    int paints = 0;
    Handle(w, [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        ++paints;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Fill(dc, RECT{0, 0, 100, 100}, kFill);
        EndPaint(hwnd, &ps);
        return 0;
    });
    ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 128, LWA_ALPHA));
    HRGN shape = CreateRoundRectRgn(0, 20, 80, 100, 10, 10);
    HRGN spot = CreateEllipticRgn(70, 0, 90, 20);
    // The shape is the rounded rectangle from 0, 20 to 80, 100 joined with a circle from 70, 0 to
    // 90, 20. The circle is only a source and is deleted next; the shape passes to the window in
    // SetWindowRgn and isn't deleted.
    CombineRgn(shape, shape, spot, RGN_OR);
    DeleteObject(spot);
    ASSERT_TRUE(SetWindowRgn(w, shape, FALSE));
    ShowWindow(w, SW_SHOWNA);
    platform::PumpMessages();
    EXPECT_GE(paints, 1);

    // At alpha 128 red gives 200 * 128 / 255 = 100 and the blue beneath gives 200 * 127 / 255,
    // which rounds to 100.
    EXPECT_EQ(platform::DesktopPixel(50 + 40, 50 + 60), RGB(100, 0, 100));  // blended at alpha 128
    EXPECT_EQ(platform::DesktopPixel(50 + 80, 50 + 10), RGB(100, 0, 100));  // inside the spot
    EXPECT_EQ(platform::DesktopPixel(50 + 40, 50 + 10), RGB(0, 0, 200));    // cut away
    EXPECT_EQ(platform::DesktopPixel(50 + 95, 50 + 60), RGB(0, 0, 200));
    // The same four points again: hit testing has to follow the region exactly as the composition
    // does.
    EXPECT_EQ(WindowFromPoint(POINT{50 + 40, 50 + 60}), w);
    EXPECT_EQ(WindowFromPoint(POINT{50 + 80, 50 + 10}), w);
    EXPECT_EQ(WindowFromPoint(POINT{50 + 40, 50 + 10}), back);
    EXPECT_EQ(WindowFromPoint(POINT{50 + 95, 50 + 60}), back);
}

TEST_F(WindowTest, LeaveTrackingFollowsARegionThatGrowsAndShrinks)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200});
    SetWindowRgn(w, CreateRectRgn(0, 20, 80, 100), FALSE);
    // In window coordinates this is 20, 50, inside the region, so tracking starts with the cursor
    // over the window.
    input::MoveTo(POINT{120, 150});
    platform::PumpMessages();
    // Only TME_LEAVE is asked for, so the last field, the hover time, has no effect.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, w, 10};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    // The region grows while tracked: a move into the new part stays inside.
    HRGN grown = CreateRectRgn(0, 20, 80, 100);
    HRGN spot = CreateEllipticRgn(60, 0, 90, 30);
    CombineRgn(grown, grown, spot, RGN_OR);
    DeleteObject(spot);
    SetWindowRgn(w, grown, FALSE);
    Clear();
    // 75, 10 in window coordinates: above the old region, which starts at y = 20, but inside the
    // added ellipse. Without the growth this move would be a leave.
    input::MoveTo(POINT{175, 110});
    platform::PumpMessages();
    EXPECT_TRUE(Entries(w, WM_MOUSELEAVE).empty());
    EXPECT_EQ(Entries(w, WM_MOUSEMOVE).size(), 1u);
    // It shrinks back under the cursor: the next move finds the cursor outside and leaves.
    SetWindowRgn(w, CreateRectRgn(0, 20, 80, 100), FALSE);
    input::MoveTo(POINT{176, 110});
    platform::PumpMessages();
    EXPECT_EQ(Entries(w, WM_MOUSELEAVE).size(), 1u);
}

TEST(WorkArea, TheQueryFailsWhenTheDesktopSaysSoAndOtherwiseAnswersThePrimaryWorkArea)
{
    platform::DesktopSettings settings = platform::DesktopSettings::SingleMonitor();
    {
        // The inner scope ends this desktop before the second one is set up.
        platform::ScopedDesktop desktop(settings);
        RECT work{};
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        EXPECT_EQ(work.right, 1280);
        EXPECT_EQ(work.bottom, 984);
    }
    // The change comes before the second ScopedDesktop is built from these settings.
    settings.failingActions.insert(SPI_GETWORKAREA);
    platform::ScopedDesktop desktop(settings);
    RECT work{1, 2, 3, 4};
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
}

TEST(TransparentBltRedKey, LeavesOutPureRedOnlyAndKeepsNearReds)
{
    HDC screen = GetDC(nullptr);
    HDC src = CreateCompatibleDC(screen);
    HDC dst = CreateCompatibleDC(screen);
    HBITMAP srcBitmap = CreateCompatibleBitmap(screen, 4, 1);
    HBITMAP dstBitmap = CreateCompatibleBitmap(screen, 4, 1);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldSrc = SelectObject(src, srcBitmap);
    HGDIOBJ oldDst = SelectObject(dst, dstBitmap);
    // A COLORREF holds red in its low byte: these are pure red, red one step darker, a grey, and
    // red with a green of 1. Only the first equals the key.
    const COLORREF pixels[] = {0x0000FF, 0x0000FE, 0x404040, 0x0001FF};
    for (int x = 0; x < 4; ++x) {
        SetPixel(src, x, 0, pixels[x]);
        SetPixel(dst, x, 0, 0x00FF00);
    }
    ASSERT_TRUE(TransparentBlt(dst, 0, 0, 4, 1, src, 0, 0, 4, 1, 0x0000FF));
    // The keyed pixel is skipped, so the green put there beforehand shows through.
    EXPECT_EQ(GetPixel(dst, 0, 0), COLORREF{0x00FF00});
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(GetPixel(dst, x, 0), pixels[x]) << x;
    // A bitmap can't be deleted while it is selected into a DC, so the old ones go back first.
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteObject(srcBitmap);
    DeleteObject(dstBitmap);
    DeleteDC(src);
    DeleteDC(dst);
}

}  // namespace
