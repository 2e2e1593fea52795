/*
 * Shows the current drag picture in a layered popup, in one of two ways chosen by the owner's list
 * through IsAlpha. Without alpha, Create sets a colour key and Windows then asks for the contents
 * through OnEraseBkgnd and OnPaint. With alpha, UpdateAlphaPicture hands over a finished bitmap
 * instead. Create and Place take the size from the owner's list, so the list must hold a picture
 * before either can work. visible_ keeps what SetVisible last asked for, and MoveTo relies on it.
 */
#include "grid/CDragImageControl.h"

#include <vector>

#include "grid/DibPixels.h"
#include "grid/LayeredWindowApi.h"
#include "platform/mfc/msg_map.h"
#include "platform/window/compositor.h"

namespace {

// Registration is tried every time; a repeated one fails and keeps the first class, which is this one.
void RegisterDragImageClass()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = CDragImageControl::kClassName;
    RegisterClassW(&wc);
}

// The layered window blends premultiplied colours: each channel scaled by the pixel's alpha.
void Premultiply(std::vector<std::uint32_t>& pixels)
{
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        // Adding 127 rounds to the nearest whole number: channel 200 at alpha 128 gives 25727 /
        // 255 = 100. Alpha 255 leaves a channel unchanged and alpha 0 makes it 0.
        auto scale = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
        p = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CDragImageControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDragImageControl::~CDragImageControl()
{
    // The window goes while this object is still whole, so messages sent during its destruction
    // still find the handlers and owner_.
    if (m_hWnd)
        DestroyWindow();
}

bool CDragImageControl::ImageSize(SIZE& size) const
{
    const IImageList* list = owner_.GetImageList();
    IMAGEINFO info{};
    if (!list || list->GetCount() < 1 || !list->GetImageInfo(0, &info))
        return false;
    size = SIZE{info.rcImage.right, info.rcImage.bottom};
    return true;
}

bool CDragImageControl::Create(int x, int y)
{
    RegisterDragImageClass();
    SIZE size{};
    if (!ImageSize(size))
        return false;
    CreateEx(kExStyle, kClassName, nullptr, WS_POPUP, x, y, size.cx, size.cy, nullptr, nullptr);
    if (!m_hWnd)
        return false;
    // The two modes exclude each other: after SetLayeredWindowAttributes, UpdateLayeredWindow
    // fails until the layered style is cleared and set again. An alpha window must therefore never
    // get a key.
    if (!owner_.GetImageList()->IsAlpha())
        SetLayeredWindowAttributesSafe(m_hWnd, transparent_, 255, LWA_COLORKEY);
    else
        Place(x, y, true);
    return ::IsWindow(m_hWnd) != FALSE;
}

void CDragImageControl::Place(int x, int y, bool redraw)
{
    SIZE size{};
    if (!ImageSize(size))
        return;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE);
    SetVisible(true);
    if (!owner_.GetImageList()->IsAlpha())
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    else if (redraw)
        UpdateAlphaPicture(size);
}

void CDragImageControl::UpdateAlphaPicture(const SIZE& size)
{
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP picture = CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory, picture);
    owner_.DrawCurrentImage(memory);
    BITMAPINFO info{};
    std::vector<std::uint32_t> pixels;
    if (DibPixels::Read(memory, picture, info, pixels)) {
        Premultiply(pixels);
        DibPixels::Write(memory, picture, info, pixels);
    }
    SIZE windowSize = size;
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The null position keeps the place SetWindowPos gave the window. The constant alpha of 255
    // leaves the blending to the pixels' own alpha.
    UpdateLayeredWindowSafe(m_hWnd, nullptr, nullptr, &windowSize, memory, &source, 0, &blend, ULW_ALPHA);
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
}

void CDragImageControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    if (m_hWnd)
        ::ShowWindow(m_hWnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool CDragImageControl::MoveTo(int x, int y)
{
    if (!::IsWindow(m_hWnd))
        return false;
    // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE. The result is still true, so a
    // caller cannot tell a hidden window from a moved one.
    if (!visible_)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    else
        ::SetWindowPos(m_hWnd, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

BOOL CDragImageControl::OnEraseBkgnd(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    // Pixels the picture leaves out keep this fill, which equals the colour key, and so do not
    // appear on the screen.
    HBRUSH brush = CreateSolidBrush(transparent_);
    ::FillRect(dc->GetSafeHdc(), &client, brush);
    DeleteObject(brush);
    return TRUE;
}

void CDragImageControl::OnPaint()
{
    CPaintDC dc(this);
    owner_.DrawCurrentImage(dc.GetSafeHdc());
}
