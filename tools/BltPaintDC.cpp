#include "tools/BltPaintDC.h"

#include <cstdint>

#include "platform/mfc/exceptions.h"
#include "platform/window/messages.h"
#include "platform/window/paint.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_dc.h"

namespace {

constexpr std::int64_t kMaxBufferedPixels = 0x100000;

}  // namespace

bool BufferedPaintDC::WantsBuffer(BOOL force) const
{
    const bool allZero = m_box.left == 0 && m_box.top == 0 && m_box.right == 0 && m_box.bottom == 0;
    return !allZero && (force || static_cast<std::int64_t>(m_width) * m_height <= kMaxBufferedPixels);
}

bool BufferedPaintDC::StartBuffering(HDC target)
{
    if (!Attach(target))
        AfxThrowResourceException();
    m_memoryDC = ::CreateCompatibleDC(target);
    // Compatible with the real DC: a bitmap compatible with the new memory DC would be monochrome.
    m_bitmap = m_memoryDC ? ::CreateCompatibleBitmap(target, m_width, m_height) : nullptr;
    if (!m_memoryDC || !m_bitmap)
        return false;
    m_previousBitmap = ::SelectObject(m_memoryDC, m_bitmap);
    m_savedOutputDC = m_hDC;
    m_savedAttribDC = m_hAttribDC;
    m_hDC = m_hAttribDC = m_memoryDC;
    m_buffered = true;
    // Drawing in client coordinates lands in the bitmap; set before the erase so a background that
    // depends on position is painted where it belongs.
    ::SetWindowOrgEx(m_memoryDC, m_box.left, m_box.top, nullptr);
    return true;
}

void BufferedPaintDC::SendErase()
{
    m_ps.hdc = m_hDC;
    m_ps.rcPaint = m_box;
    m_ps.fErase = TRUE;
    ::SendMessageW(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_hDC), 0);
}

void BufferedPaintDC::FinishBuffering(HRGN clip)
{
    if (m_buffered) {
        m_hDC = m_savedOutputDC;
        m_hAttribDC = m_savedAttribDC;
        ::SetWindowOrgEx(m_memoryDC, 0, 0, nullptr);
        if (clip)
            ::SelectClipRgn(m_hDC, clip);
        ::BitBlt(m_hDC, m_box.left, m_box.top, m_width, m_height, m_memoryDC, 0, 0, SRCCOPY);
    }
    if (m_previousBitmap)
        ::SelectObject(m_memoryDC, m_previousBitmap);
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
    if (m_memoryDC)
        ::DeleteDC(m_memoryDC);
    m_previousBitmap = nullptr;
    m_bitmap = nullptr;
    m_memoryDC = nullptr;
    m_buffered = false;
}

BltPaintDC::BltPaintDC(HWND hwnd, BOOL force)
{
    m_hWnd = hwnd;
    m_region = ::CreateRectRgn(0, 0, 0, 0);
    const int type = ::GetUpdateRgn(hwnd, m_region, FALSE);
    const bool usable = (type == SIMPLEREGION || type == COMPLEXREGION) && ::GetRgnBox(m_region, &m_box) != ERROR;
    if (!usable)
        m_box = RECT{};
    m_width = m_box.right - m_box.left;
    m_height = m_box.bottom - m_box.top;
    if (usable && WantsBuffer(force)) {
        HDC windowDC = ::GetDC(hwnd);
        if (!windowDC) {
            ::DeleteObject(m_region);
            AfxThrowResourceException();
        }
        StartBuffering(windowDC);
        // No BeginPaint validates the area, so it is validated here; also when buffering failed and
        // the painting goes straight to the window's DC, which would otherwise be asked to paint again.
        ::ValidateRgn(hwnd, m_region);
        SendErase();
        return;
    }
    m_paintsThroughBeginPaint = true;
    if (!Attach(::BeginPaint(hwnd, &m_ps))) {
        ::DeleteObject(m_region);
        AfxThrowResourceException();
    }
}

BltPaintDC::~BltPaintDC()
{
    if (m_paintsThroughBeginPaint) {
        ::EndPaint(m_hWnd, &m_ps);
        Detach();
    } else {
        // Only the update region is touched on the screen.
        FinishBuffering(m_region);
        ::ReleaseDC(m_hWnd, Detach());
    }
    if (m_region)
        ::DeleteObject(m_region);
}

BltPaintDCForDC::BltPaintDCForDC(HWND hwnd, HDC dc, BOOL force)
{
    m_hWnd = hwnd;
    ::GetClientRect(hwnd, &m_box);
    m_width = m_box.right - m_box.left;
    m_height = m_box.bottom - m_box.top;
    if (!dc)
        AfxThrowResourceException();
    if (WantsBuffer(force) && StartBuffering(dc)) {
        SendErase();
        return;
    }
    // Unbuffered: the caller's paint DC has done BeginPaint already, so drawing goes straight into it.
    if (!m_hDC)
        Attach(dc);
    m_ps.hdc = dc;
    m_ps.rcPaint = m_box;
}

BltPaintDCForDC::~BltPaintDCForDC()
{
    FinishBuffering(nullptr);
    Detach();
}
