// What a destroyed window leaves behind: its top-level surface, layered picture and open-DC count go
// with it, without a composition of the screen, so that many popups a day keep the memory flat.
#include <gtest/gtest.h>

#include "platform/gdi/surface.h"
#include "platform/window/compositor.h"
#include "tests/platform/window/window_fixture.h"

namespace {

using platform::gdi::LiveSurfaceBytes;
using platform::gdi::LiveSurfaceCount;
using vexa::test::WindowTest;

constexpr RECT kPopup{100, 100, 400, 300};  // 300 x 200

// The surfaces alive now, after the ones made once on first use and kept (the screen's, a memory DC's
// default bitmap).
struct Live {
    Live()
    {
        platform::DesktopPixel(0, 0);
        DeleteDC(CreateCompatibleDC(nullptr));
        surfaces = LiveSurfaceCount();
        bytes = LiveSurfaceBytes();
    }
    std::size_t surfaces = 0;
    std::size_t bytes = 0;
};

void Fill(HDC dc, COLORREF colour)
{
    HBRUSH b = CreateSolidBrush(colour);
    RECT all{0, 0, 1000, 1000};
    FillRect(dc, &all, b);
    DeleteObject(b);
}

// Draws through a window DC, as a popup's own drawing outside WM_PAINT does.
void DrawThroughGetDC(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    Fill(dc, RGB(200, 10, 10));
    ReleaseDC(hwnd, dc);
}

// Gives a layered window a picture of its size from a memory DC.
void UpdateLayered(HWND hwnd)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kPopup.right - kPopup.left, kPopup.bottom - kPopup.top);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    Fill(memory, RGB(10, 200, 10));
    SIZE size{kPopup.right - kPopup.left, kPopup.bottom - kPopup.top};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 200, 0};
    EXPECT_TRUE(UpdateLayeredWindow(hwnd, screen, nullptr, &size, memory, &source, 0, &blend, ULW_ALPHA));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

enum class Kind {
    Plain,             // drawn through GetDC, destroyed
    WithChild,         // a child drawn through its own GetDC, destroyed with its parent
    Layered,           // given a picture by UpdateLayeredWindow
    ColourKeyed,       // layered by SetLayeredWindowAttributes, drawn through GetDC
    DestroyedInPaint,  // destroys itself between BeginPaint and EndPaint
    DestroyedInClick,  // destroys itself inside a sent message, a DC of its own still open
};

struct Case {
    const char* name;
    Kind kind;
};

TEST_F(WindowTest, PopupsMadeDrawnAndDestroyedManyTimesLeaveNoSurfaceOrWindowBehind)
{
    const Case cases[] = {
        {"plain", Kind::Plain},
        {"with a child", Kind::WithChild},
        {"layered", Kind::Layered},
        {"colour-keyed", Kind::ColourKeyed},
        {"destroyed in its paint", Kind::DestroyedInPaint},
        {"destroyed in a message with a DC open", Kind::DestroyedInClick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PumpMessages();
        const Live start;
        const std::size_t windows = platform::LiveWindowCount();
        for (int i = 0; i < 50; ++i) {
            const bool layered = c.kind == Kind::Layered || c.kind == Kind::ColourKeyed;
            const HWND popup = Make(WS_POPUP | WS_VISIBLE, kPopup, nullptr, 0, layered ? WS_EX_LAYERED : 0);
            ASSERT_TRUE(popup);
            HWND child = nullptr;
            switch (c.kind) {
            case Kind::Plain:
                DrawThroughGetDC(popup);
                break;
            case Kind::WithChild:
                child = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, popup, 1);
                DrawThroughGetDC(child);
                break;
            case Kind::Layered:
                UpdateLayered(popup);
                EXPECT_EQ(platform::LayeredUpdateCount(popup), 1u);
                break;
            case Kind::ColourKeyed:
                EXPECT_TRUE(SetLayeredWindowAttributes(popup, RGB(0, 0, 0), 255, LWA_COLORKEY));
                DrawThroughGetDC(popup);
                break;
            case Kind::DestroyedInPaint:
                Handle(popup, [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                    if (m != WM_PAINT)
                        return std::nullopt;
                    PAINTSTRUCT ps;
                    Fill(BeginPaint(h, &ps), RGB(1, 2, 3));
                    DestroyWindow(h);
                    EndPaint(h, &ps);
                    return 0;
                });
                break;
            case Kind::DestroyedInClick:
                Handle(popup, [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
                    if (m != WM_LBUTTONDOWN)
                        return std::nullopt;
                    HDC dc = GetDC(h);
                    DestroyWindow(h);
                    Fill(dc, RGB(4, 5, 6));  // the open DC still draws into its own pixels
                    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(4, 5, 6));
                    ReleaseDC(h, dc);
                    return 0;
                });
                SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                break;
            }
            platform::PumpMessages();
            if (IsWindow(popup)) {
                EXPECT_TRUE(DestroyWindow(popup));
            }
            platform::PumpMessages();
            // The handles are dead: no DC, no surface, no layered picture comes back for them.
            EXPECT_FALSE(IsWindow(popup));
            EXPECT_EQ(GetDC(popup), nullptr);
            EXPECT_EQ(platform::WindowSurface(popup), nullptr);
            EXPECT_EQ(platform::LayeredUpdateCount(popup), 0u);
            if (child) {
                EXPECT_FALSE(IsWindow(child));
                EXPECT_EQ(GetDC(child), nullptr);
            }
        }
        EXPECT_EQ(platform::LiveWindowCount(), windows);
        EXPECT_EQ(LiveSurfaceCount(), start.surfaces);
        EXPECT_EQ(LiveSurfaceBytes(), start.bytes);
    }
}

TEST_F(WindowTest, ADcOpenWhenItsWindowIsDestroyedKeepsItsPixelsUntilReleased)
{
    const Live start;
    const HWND popup = Make(WS_POPUP | WS_VISIBLE, kPopup);
    HDC dc = GetDC(popup);
    Fill(dc, RGB(9, 99, 199));
    ReleaseDC(popup, dc);
    EXPECT_EQ(platform::DesktopPixel(150, 150), RGB(9, 99, 199));
    dc = GetDC(popup);
    ASSERT_TRUE(DestroyWindow(popup));
    EXPECT_EQ(GetPixel(dc, 50, 50), RGB(9, 99, 199));
    EXPECT_GT(LiveSurfaceBytes(), start.bytes) << "the open DC holds the pixels";
    ReleaseDC(popup, dc);
    EXPECT_EQ(LiveSurfaceCount(), start.surfaces);
    EXPECT_EQ(LiveSurfaceBytes(), start.bytes);
    // Where the popup was, the screen shows the desktop again.
    EXPECT_EQ(platform::DesktopPixel(150, 150), GetSysColor(COLOR_DESKTOP));
}

TEST_F(WindowTest, LiveWindowCountFollowsCreationAndDestruction)
{
    const std::size_t start = platform::LiveWindowCount();
    const HWND top = Make(WS_POPUP, kPopup);
    const HWND child = Make(WS_CHILD, RECT{0, 0, 10, 10}, top, 1);
    const HWND message = CreateWindowExW(0, L"Logged", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child && message);
    EXPECT_EQ(platform::LiveWindowCount(), start + 3);
    DestroyWindow(top);
    EXPECT_EQ(platform::LiveWindowCount(), start + 1);
    DestroyWindow(message);
    EXPECT_EQ(platform::LiveWindowCount(), start);
}

}  // namespace
