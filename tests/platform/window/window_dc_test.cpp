// Window DCs, painting and the desktop compositor, read back as pixels.
#include <gtest/gtest.h>

#include "platform/gdi/image_list.h"
#include "platform/gdi/png.h"
#include "platform/gdi/screen.h"
#include "platform/text/fonts.h"
#include "platform/window/compositor.h"
#include "platform/window/window_dc.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/platform/window/window_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using vexa::test::WindowTest;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Fills a window's whole client area through a window DC.
void Paint(HWND hwnd, COLORREF colour)
{
    // This draws at once, outside WM_PAINT, and leaves the update area as it is. Tests pump first
    // so that a pending erase or paint doesn't cover the colour later.
    HDC dc = GetDC(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &client, b);
    DeleteObject(b);
    ReleaseDC(hwnd, dc);
}

// Reads through the window's own DC, in client coordinates and under the clipping its styles call
// for. A pixel clipped away reads as CLR_INVALID, even when DesktopPixel shows a colour there.
COLORREF WindowPixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

// Adds a handler that paints one colour and notes what it was given. The two fields are shared by
// every window set up this way, so they hold the values of the latest message only.
class WindowDcTest : public WindowTest {
protected:
    // Paints the whole update area in a colour on WM_PAINT and records the erase message's DC.
    void PaintOnRequest(HWND hwnd, COLORREF colour)
    {
        Handle(hwnd, [this, colour](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_ERASEBKGND) {
                // For WM_ERASEBKGND the wParam is the DC to erase in. Answering 1 claims the erase
                // is done, so the default erase with the class brush doesn't run.
                eraseDc_ = reinterpret_cast<HDC>(w);
                return 1;
            }
            if (m != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            lastPaint_ = ps.rcPaint;
            HBRUSH b = CreateSolidBrush(colour);
            RECT all{-1000, -1000, 1000, 1000};
            FillRect(dc, &all, b);  // the DC is clipped to the update region
            DeleteObject(b);
            EndPaint(h, &ps);
            return 0;
        });
    }
    // Stays null until an erase arrives. A test that checks for the absence of one resets it
    // first.
    HDC eraseDc_ = nullptr;
    RECT lastPaint_{};
};

TEST_F(WindowDcTest, BeginPaintClipsToTheUpdateRegionAndErasesFirst)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{10, 10, 110, 110});
    PaintOnRequest(w, kRed);
    platform::PumpMessages();
    EXPECT_EQ(WindowPixel(w, 50, 50), kRed);
    EXPECT_TRUE(eraseDc_) << "showing asks for an erase";

    // Replaces the red handler without repainting, so blue can appear only where a later update
    // area lets it through.
    PaintOnRequest(w, kBlue);
    eraseDc_ = nullptr;
    const RECT part{20, 30, 40, 50};
    InvalidateRect(w, &part, FALSE);
    platform::PumpMessages();
    EXPECT_EQ(lastPaint_, part);
    EXPECT_FALSE(eraseDc_) << "no erase was asked for";
    EXPECT_EQ(WindowPixel(w, 20, 30), kBlue);
    EXPECT_EQ(WindowPixel(w, 39, 49), kBlue);
    // The right edge of the area is excluded: x = 39 is painted and x = 40 keeps the old red, as
    // does x = 19 on the left.
    EXPECT_EQ(WindowPixel(w, 40, 49), kRed);
    EXPECT_EQ(WindowPixel(w, 19, 30), kRed);
    // The composed desktop shows it at the window's place.
    EXPECT_EQ(platform::DesktopPixel(10 + 25, 10 + 35), kBlue);
    EXPECT_EQ(platform::DesktopPixel(10 + 5, 10 + 5), kRed);
}

TEST_F(WindowDcTest, PaintCountCountsEachPaintOfAWindow)
{
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 30}, parent);
    PaintOnRequest(parent, kRed);
    PaintOnRequest(child, kBlue);
    platform::PumpMessages();
    // The counts so far are the baseline, since the number of paints that showing takes isn't
    // fixed here.
    const int parentPaints = platform::PaintCount(parent), childPaints = platform::PaintCount(child);
    EXPECT_GE(parentPaints, 1);
    EXPECT_GE(childPaints, 1);

    // Frozen, moved and invalidated several times: nothing paints; thawed with one redraw of the tree,
    // each window paints once.
    SendMessageW(parent, WM_SETREDRAW, FALSE, 0);
    MoveWindow(child, 20, 20, 30, 30, TRUE);
    InvalidateRect(parent, nullptr, TRUE);
    platform::PumpMessages();
    EXPECT_EQ(platform::PaintCount(parent), parentPaints);
    SendMessageW(parent, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on repaints nothing by itself, so the whole tree is invalidated and
    // painted in this one call.
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Nothing may be left to paint here; a leftover update area would show up as a second paint in
    // the counts below.
    platform::PumpMessages();
    EXPECT_EQ(platform::PaintCount(parent), parentPaints + 1);
    EXPECT_EQ(platform::PaintCount(child), childPaints + 1);
    EXPECT_EQ(platform::PaintCount(nullptr), 0);
}

TEST_F(WindowDcTest, ChildrenAndSiblingsClipByStyle)
{
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 30}, parent);
    platform::PumpMessages();
    Paint(child, kGreen);
    Paint(parent, kRed);
    EXPECT_EQ(WindowPixel(parent, 15, 15), kRed) << "without WS_CLIPCHILDREN the parent paints over the child";
    // Restores the green that the parent just painted over, so the next check shows whether
    // clipping protects it.
    Paint(child, kGreen);
    SetWindowLongW(parent, GWL_STYLE, GetWindowLongW(parent, GWL_STYLE) | WS_CLIPCHILDREN);
    Paint(parent, kBlue);
    EXPECT_EQ(WindowPixel(child, 5, 5), kGreen);
    EXPECT_EQ(WindowPixel(parent, 5, 5), kBlue);
    EXPECT_EQ(WindowPixel(parent, 15, 15), CLR_INVALID) << "the child's pixels are not the parent's to read";

    // Two overlapping siblings: the lower one with WS_CLIPSIBLINGS leaves the upper one alone.
    const HWND upper = Make(WS_CHILD | WS_VISIBLE, RECT{40, 40, 80, 80}, parent);
    const HWND lower = Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{60, 60, 100, 100}, parent);
    // Sets the stacking order outright, so the test doesn't lean on where a new sibling is placed.
    SetWindowPos(lower, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Paint(upper, kGreen);
    Paint(lower, kRed);
    // 70, 70 lies in both siblings and keeps the upper one's green; 90, 90 lies in the lower one
    // alone.
    EXPECT_EQ(platform::DesktopPixel(70, 70), kGreen);
    EXPECT_EQ(platform::DesktopPixel(90, 90), kRed);
}

TEST_F(WindowDcTest, WindowDcStartsAtTheWindowCornerAndDrawsTheBorder)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, RECT{100, 100, 140, 130});
    platform::PumpMessages();
    Paint(w, kBlue);
    EXPECT_EQ(platform::DesktopPixel(100, 100), GetSysColor(COLOR_WINDOWFRAME)) << "WM_NCPAINT drew the border";
    // Right and bottom are excluded, so 139, 129 is the last pixel of a window that ends at 140,
    // 130.
    EXPECT_EQ(platform::DesktopPixel(139, 129), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(platform::DesktopPixel(101, 101), kBlue) << "the client area starts inside the border";
    // A window DC counts from the outer corner, so 0, 0 is a border pixel. Through GetDC the same
    // numbers would mean the client corner at 101, 101.
    HDC dc = GetWindowDC(w);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(WindowFromDC(dc), w);
    ReleaseDC(w, dc);
}

TEST_F(WindowDcTest, EraseUsesTheClassBrush)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"ErasedWithFace";
    // A class may name a system colour in place of a brush handle, as the colour's index plus one.
    // The added one keeps index 0 distinct from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    RegisterClassExW(&wc);
    const HWND w = CreateWindowExW(0, L"ErasedWithFace", L"", WS_POPUP | WS_VISIBLE, 300, 300, 20, 20, nullptr, nullptr,
                                   nullptr, nullptr);
    platform::PumpMessages();
    EXPECT_EQ(platform::DesktopPixel(310, 310), GetSysColor(COLOR_BTNFACE));
    DestroyWindow(w);
    EXPECT_EQ(platform::DesktopPixel(310, 310), GetSysColor(COLOR_DESKTOP)) << "a destroyed window leaves the desktop";
}

TEST_F(WindowDcTest, CompositorHonoursZOrderVisibilityAndRegions)
{
    const HWND below = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
    const HWND above = Make(WS_POPUP | WS_VISIBLE, RECT{25, 25, 75, 75});
    platform::PumpMessages();
    Paint(below, kRed);
    Paint(above, kBlue);
    EXPECT_EQ(platform::DesktopPixel(30, 30), kBlue);
    EXPECT_EQ(platform::DesktopPixel(10, 10), kRed);
    // Raising the lower window shows its own pixels there: each window keeps its whole surface.
    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(platform::DesktopPixel(30, 30), kRed);
    ShowWindow(below, SW_HIDE);
    // Hiding the raised window uncovers the blue one, whose pixels were kept without a repaint.
    EXPECT_EQ(platform::DesktopPixel(30, 30), kBlue);
    EXPECT_EQ(platform::DesktopPixel(10, 10), GetSysColor(COLOR_DESKTOP));
    // A window region cuts the window; right and bottom edges are excluded.
    SetWindowRgn(above, CreateEllipticRgn(0, 0, 50, 50), TRUE);
    // Window point 0, 0 is outside the ellipse, and with the other window hidden only the desktop
    // is left there.
    EXPECT_EQ(platform::DesktopPixel(25, 25), GetSysColor(COLOR_DESKTOP));
    EXPECT_EQ(platform::DesktopPixel(50, 50), kBlue);
}

TEST_F(WindowDcTest, LayeredWindowsBlendByAlphaAndColourKey)
{
    const HWND back = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    const HWND front = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0, WS_EX_LAYERED);
    platform::PumpMessages();
    Paint(back, RGB(0, 0, 200));
    Paint(front, RGB(200, 0, 0));
    ASSERT_TRUE(SetLayeredWindowAttributes(front, 0, 128, LWA_ALPHA));
    // Both halves come to about 100: 200 * 128 / 255 of red over 200 * 127 / 255 of blue.
    EXPECT_EQ(platform::DesktopPixel(50, 50), RGB(100, 0, 100));
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(front, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, LWA_ALPHA);
    EXPECT_FALSE(SetLayeredWindowAttributes(back, 0, 128, LWA_ALPHA)) << "WS_EX_LAYERED is needed";

    // The colour key compares RGB: black is left out, 0x000001 stays.
    HDC dc = GetDC(front);
    const RECT left{0, 0, 50, 100}, right{50, 0, 100, 100};
    FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH nearBlack = CreateSolidBrush(RGB(1, 0, 0));
    FillRect(dc, &right, nearBlack);
    DeleteObject(nearBlack);
    ReleaseDC(front, dc);
    // The flags replace the earlier ones: without LWA_ALPHA the window is opaque again, so the
    // near-black pixel below reads as exactly 1, 0, 0.
    SetLayeredWindowAttributes(front, RGB(0, 0, 0), 255, LWA_COLORKEY);
    EXPECT_EQ(platform::DesktopPixel(25, 50), RGB(0, 0, 200));
    EXPECT_EQ(platform::DesktopPixel(75, 50), RGB(1, 0, 0));
    // The mouse goes through keyed pixels, and through every pixel at a constant alpha of 0.
    EXPECT_EQ(WindowFromPoint(POINT{25, 50}), back);
    EXPECT_EQ(WindowFromPoint(POINT{75, 50}), front);
    // This drops the colour key and makes the window fully transparent. The next call raises the
    // alpha to 1, which is hardly visible but enough to catch the mouse.
    SetLayeredWindowAttributes(front, 0, 0, LWA_ALPHA);
    EXPECT_EQ(WindowFromPoint(POINT{75, 50}), back);
    SetLayeredWindowAttributes(front, 0, 1, LWA_ALPHA);
    EXPECT_EQ(WindowFromPoint(POINT{75, 50}), front);
    EXPECT_FALSE(UpdateLayeredWindow(front, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, ULW_ALPHA))
        << "a window with attributes refuses UpdateLayeredWindow";
}

TEST_F(WindowDcTest, UpdateLayeredWindowBlendsPremultipliedPixels)
{
    const HWND back = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
    const HWND popup = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0, WS_EX_LAYERED);
    platform::PumpMessages();
    Paint(back, RGB(0, 0, 200));
    // Left half: red 0x80 at alpha 0x80; right half: fully transparent.
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateBitmap(20, 20, 1, 32, nullptr);
    std::vector<DWORD> bits(400, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            bits[static_cast<size_t>(y * 20 + x)] = 0x80800000;
    // 20 * 20 pixels of 4 bytes each make 1600 bytes.
    SetBitmapBits(picture, 1600, bits.data());
    HGDIOBJ old = SelectObject(mem, picture);
    POINT at{10, 10}, from{0, 0};
    SIZE size{20, 20};
    // The constant alpha of 255 leaves the picture's strength alone, and AC_SRC_ALPHA makes each
    // pixel's own alpha count.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // One call sets the place, the size and the picture, so the window grows from 10 by 10 to 20
    // by 20 without a SetWindowPos.
    ASSERT_TRUE(UpdateLayeredWindow(popup, nullptr, &at, &size, mem, &from, 0, &blend, ULW_ALPHA));
    RECT r;
    GetWindowRect(popup, &r);
    EXPECT_EQ(r, (RECT{10, 10, 30, 30}));
    // The red is already multiplied by its alpha and is added as it stands. Only the blue beneath
    // is scaled: 200 * 127 / 255 rounds to 100. Scaling the red again would halve it.
    EXPECT_EQ(platform::DesktopPixel(12, 12), RGB(0x80, 0, 100));
    EXPECT_EQ(platform::DesktopPixel(25, 12), RGB(0, 0, 200));
    EXPECT_EQ(platform::LayeredUpdateCount(popup), 1u);
    // The mouse goes through the pixels of alpha 0.
    EXPECT_EQ(WindowFromPoint(POINT{12, 12}), popup);
    EXPECT_EQ(WindowFromPoint(POINT{25, 12}), back);
    // Moving without a picture composes the same picture elsewhere and counts no update.
    POINT moved{0, 0};
    UpdateLayeredWindow(popup, nullptr, &moved, nullptr, nullptr, nullptr, 0, &blend, ULW_ALPHA);
    EXPECT_EQ(platform::DesktopPixel(2, 2), RGB(0x80, 0, 100));
    // This point was in the red half at the old place, which ran down to y = 30. The window now
    // ends at 20, so the blue one shows again.
    EXPECT_EQ(platform::DesktopPixel(12, 25), RGB(0, 0, 200));
    EXPECT_EQ(platform::LayeredUpdateCount(popup), 1u);
    // A click on a transparent pixel lands on the window beneath.
    Clear();
    // The popup is now at 0, 0, which puts x = 15 in its transparent right half.
    platform::input::Click(POINT{15, 5});
    platform::PumpMessages();
    EXPECT_EQ(Entries(back, WM_LBUTTONDOWN).size(), 1u);
    EXPECT_TRUE(Entries(popup, WM_LBUTTONDOWN).empty());
    SelectObject(mem, old);
    DeleteObject(picture);
    DeleteDC(mem);
}

TEST_F(WindowDcTest, ScreenCaptureReadsTheDesktopWithTheTopByteZero)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{200, 200, 220, 220});
    platform::PumpMessages();
    Paint(w, kGreen);
    vexa::test::Canvas capture(40, 40);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    // The capture starts at 190, 190, so its point 15, 15 is 205, 205 on the screen, inside the
    // window, and 5, 5 is bare desktop.
    BitBlt(capture.dc, 0, 0, 40, 40, screen, 190, 190, SRCCOPY);
    EXPECT_EQ(capture.At(15, 15), kGreen);
    EXPECT_EQ(capture.At(5, 5), GetSysColor(COLOR_DESKTOP));
    EXPECT_EQ(capture.Word(15, 15) >> 24, 0u);
    // Drawing on the screen persists until a change covers it.
    const RECT band{0, 0, 4, 4};
    InvertRect(screen, &band);
    EXPECT_NE(platform::DesktopPixel(1, 1), GetSysColor(COLOR_DESKTOP));
    // Inverting twice brings back the original colours, which works only if the first drawing was
    // still there.
    InvertRect(screen, &band);
    EXPECT_EQ(platform::DesktopPixel(1, 1), GetSysColor(COLOR_DESKTOP));
    ReleaseDC(nullptr, screen);
}

TEST_F(WindowDcTest, AScreenDcReadsTheDesktopAsItIsAtEachRead)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{200, 200, 220, 220});
    platform::PumpMessages();
    Paint(w, kRed);
    // The same DC is kept for the whole test, so a copy of the desktop taken when it was opened
    // would fail the later reads.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 210, 210), kRed);
    Paint(w, kGreen);
    EXPECT_EQ(GetPixel(screen, 210, 210), kGreen) << "the window changed after the DC's first read";
    SetWindowPos(w, nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    vexa::test::Canvas capture(20, 20);
    BitBlt(capture.dc, 0, 0, 20, 20, screen, 300, 300, SRCCOPY);
    EXPECT_EQ(capture.At(10, 10), kGreen) << "a capture after the window moved";
    EXPECT_EQ(GetPixel(screen, 210, 210), GetSysColor(COLOR_DESKTOP)) << "where the window was";
    ReleaseDC(nullptr, screen);
}

TEST_F(WindowDcTest, MeasuringThroughTheScreenDcComposesNothing)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{200, 200, 220, 220});
    platform::PumpMessages();
    Paint(w, kRed);  // leaves the window's area to be composed
    // Taken while the window's new red is still waiting to be composed, so any needless
    // composition below would raise the count.
    const unsigned before = platform::DesktopCompositionCount();
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    HGDIOBJ oldFont = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    EXPECT_TRUE(GetTextExtentPoint32W(screen, L"Measure", 7, &extent));
    TEXTMETRICW metrics{};
    EXPECT_TRUE(GetTextMetricsW(screen, &metrics));
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    EXPECT_TRUE(bitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    SelectObject(screen, oldFont);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(platform::DesktopCompositionCount(), before);
    EXPECT_EQ(platform::DesktopPixel(210, 210), kRed) << "reading composes";
    // The first real read composes exactly once, which also shows that the counter was working
    // through the measuring calls.
    EXPECT_EQ(platform::DesktopCompositionCount(), before + 1);
}

TEST_F(WindowDcTest, PicturesOfTheDesktopAndOfAWindowReadBack)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{30, 40, 60, 50});
    platform::PumpMessages();
    Paint(w, kRed);
    vexa::test::TempDir dir;
    ASSERT_TRUE(platform::WriteDesktopPng(dir / "desktop.png"));
    ASSERT_TRUE(platform::WriteWindowPng(w, dir / "window.png"));
    const auto desktop = platform::gdi::ReadPng(dir / "desktop.png");
    const auto window = platform::gdi::ReadPng(dir / "window.png");
    ASSERT_TRUE(desktop && window);
    EXPECT_EQ(desktop->surface->Width(), 1280);
    // Surface pixels hold red in the high colour byte, the reverse of a COLORREF, so kRed reads
    // back as 0x00FF0000.
    EXPECT_EQ(desktop->surface->Pixel(35, 45), 0x00FF0000u);
    // The picture covers the window alone: 60 - 30 = 30 wide and 50 - 40 = 10 high, with its own
    // corner at 0, 0.
    EXPECT_EQ(window->surface->Width(), 30);
    EXPECT_EQ(window->surface->Height(), 10);
    EXPECT_EQ(window->surface->Pixel(0, 0), 0x00FF0000u);
}

TEST_F(WindowDcTest, DragImageIsDrawnIntoTheScreenKeepingWhatWasUnderIt)
{
    const HWND w = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    platform::PumpMessages();
    Paint(w, kBlue);
    HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK, 1, 1);
    vexa::test::Canvas picture(4, 4, kRed);
    ImageList_Add(list, picture.bitmap, nullptr);
    // The hot spot is 0, 0, so the picture's top left corner lands on the position given. The
    // window is at 0, 0 too, so drag and desktop coordinates agree.
    ImageList_BeginDrag(list, 0, 0, 0);
    ImageList_DragEnter(w, 10, 10);
    EXPECT_EQ(platform::DesktopPixel(11, 11), kRed);
    ImageList_DragMove(30, 30);
    EXPECT_EQ(platform::DesktopPixel(11, 11), kBlue) << "moving puts back what was under it";
    EXPECT_EQ(platform::DesktopPixel(31, 31), kRed);
    ImageList_DragMove(10, 10);
    // The window repaints under the shown image: its painting covers the image, and moving the image
    // puts back the pixels saved when it was drawn.
    Paint(w, kGreen);
    EXPECT_EQ(platform::DesktopPixel(11, 11), kGreen);
    ImageList_DragMove(50, 50);
    EXPECT_EQ(platform::DesktopPixel(11, 11), kBlue) << "the trail of the old picture";
    EXPECT_EQ(platform::DesktopPixel(51, 51), kRed);
    // Hidden around the repaint, the image leaves no trail.
    ImageList_DragShowNolock(FALSE);
    // Hiding puts back the green saved when the image was drawn at 50, 50.
    EXPECT_EQ(platform::DesktopPixel(51, 51), kGreen);
    Paint(w, kBlue);
    // Showing the image again saves the pixels under it afresh, now blue, so the next move
    // restores the right colour.
    ImageList_DragShowNolock(TRUE);
    ImageList_DragMove(80, 80);
    EXPECT_EQ(platform::DesktopPixel(51, 51), kBlue);
    EXPECT_EQ(platform::DesktopPixel(81, 81), kRed);
    // Leaving takes the image off the screen and restores what was beneath, and only then is the
    // drag ended and the list destroyed.
    ImageList_DragLeave(w);
    ImageList_EndDrag();
    EXPECT_EQ(platform::DesktopPixel(81, 81), kBlue);
    ImageList_Destroy(list);
}

TEST_F(WindowDcTest, PrintDrawsTheClientAndTheChildrenIntoAGivenDc)
{
    const HWND parent = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
    const HWND child = Make(WS_CHILD | WS_VISIBLE, RECT{10, 10, 20, 20}, parent);
    // Makes a handler that fills the client area in one colour, using the DC that WM_PRINTCLIENT
    // carries in wParam. WM_PRINT itself is not handled, so the default procedure turns it into
    // these requests.
    auto printer = [](COLORREF colour) {
        return [colour](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PRINTCLIENT)
                return std::nullopt;
            RECT r;
            GetClientRect(h, &r);
            HBRUSH b = CreateSolidBrush(colour);
            FillRect(reinterpret_cast<HDC>(w), &r, b);
            DeleteObject(b);
            return 0;
        };
    };
    Handle(parent, printer(kRed));
    Handle(child, printer(kGreen));
    vexa::test::Canvas target(40, 40);
    SendMessageW(parent, WM_PRINT, reinterpret_cast<WPARAM>(target.dc), PRF_CLIENT | PRF_CHILDREN);
    EXPECT_EQ(target.At(5, 5), kRed);
    // The child fills from its own 0, 0, so the DC's origin must be moved to 10, 10 while it
    // draws. The check at 25, 25 shows that its fill stops at its 10 by 10 size.
    EXPECT_EQ(target.At(15, 15), kGreen);
    EXPECT_EQ(target.At(25, 25), kRed);
    POINT origin;
    GetViewportOrgEx(target.dc, &origin);
    EXPECT_EQ(origin, (POINT{0, 0})) << "the DC is left as it was";
}

TEST(DesktopSize, TheComposedScreenSpansTheMonitors)
{
    {
        platform::DesktopSettings two = platform::DesktopSettings::SingleMonitor(1280, 1024);
        // The second monitor adjoins the first on the right, so the screen runs from 0 to 2560.
        two.monitors.push_back(
            platform::MonitorSettings{RECT{1280, 0, 2560, 1024}, RECT{1280, 0, 2560, 1024}, false, true});
        platform::ScopedManualClock clock;
        // A plain test has no fixture to set up the clock and the desktop, so both are made here
        // and end with this block.
        platform::ScopedDesktop desktop(two);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"SecondMonitor";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        RegisterClassExW(&wc);
        CreateWindowExW(0, L"SecondMonitor", L"", WS_POPUP | WS_VISIBLE, 2000, 100, 50, 50, nullptr, nullptr, nullptr,
                        nullptr);
        platform::PumpMessages();
        EXPECT_EQ(platform::DesktopPixel(2010, 110), RGB(0, 0, 0));
    }
    // Composed again after the two-monitor desktop has ended, so the screen has to shrink back.
    platform::ComposeDesktop();
    EXPECT_EQ(platform::gdi::Screen().width, 1280) << "back to the one monitor";
}

}  // namespace
