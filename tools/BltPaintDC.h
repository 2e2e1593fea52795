// Double-buffered painting: device contexts that send drawing to an off-screen bitmap of the area to
// repaint and copy it to the window in one BitBlt (SRCCOPY) when they are destroyed. Used as scoped
// objects inside a paint handler; coordinates are the window's client coordinates. While buffering,
// both handles of the CDC point at the memory DC, so every CDC operation draws off screen.
#pragma once

#include "platform/mfc/dc.h"

// What the two painters share: the fields in their order and the buffering steps.
class BufferedPaintDC : public CDC {
public:
    ~BufferedPaintDC() override = default;

    // Filled by BeginPaint on the unbuffered road; on the buffered road hdc = the current output handle,
    // rcPaint = the box and fErase = TRUE.
    PAINTSTRUCT m_ps{};

protected:
    BufferedPaintDC() = default;

    // Attaches target, then tries to buffer box: a memory DC and a bitmap compatible with target, its
    // window origin at the box's corner, both handles on it. Answers whether it buffers.
    bool StartBuffering(HDC target);
    // Puts the picture on the real DC (through clip when given) and frees what buffering made.
    void FinishBuffering(HRGN clip);
    // The erase message with the current output handle, after the origin is set.
    void SendErase();
    // Buffer when the box is not all zero and force is set or it covers at most 1024 x 1024 pixels.
    bool WantsBuffer(BOOL force) const;

    HWND m_hWnd = nullptr;
    bool m_paintsThroughBeginPaint = false;
    bool m_buffered = false;
    HGDIOBJ m_previousBitmap = nullptr;
    HBITMAP m_bitmap = nullptr;
    HDC m_memoryDC = nullptr;
    HDC m_savedOutputDC = nullptr;
    HDC m_savedAttribDC = nullptr;
    HRGN m_region = nullptr;
    int m_width = 0;
    int m_height = 0;
    RECT m_box{};
};

// Serves a window's WM_PAINT on its own: the box is the bounding box of the update region; it obtains
// the window's DC itself (or paints through BeginPaint when it does not buffer). A null window or no
// DC raises the class library's resource exception.
class BltPaintDC : public BufferedPaintDC {
public:
    BltPaintDC(HWND hwnd, BOOL force);
    template <typename Window>
    BltPaintDC(Window* window, BOOL force) : BltPaintDC(window ? window->GetSafeHwnd() : HWND{nullptr}, force)
    {
    }
    ~BltPaintDC() override;
};

// Buffers drawing aimed at a DC the caller holds (the paint DC of its WM_PAINT handler) over the whole
// client area. Unbuffered, it draws straight into that DC. The DC is never released, and the caller's
// selections in it are left as they were.
class BltPaintDCForDC : public BufferedPaintDC {
public:
    BltPaintDCForDC(HWND hwnd, HDC dc, BOOL force);
    template <typename Window>
    BltPaintDCForDC(Window* window, HDC dc, BOOL force)
        : BltPaintDCForDC(window ? window->GetSafeHwnd() : HWND{nullptr}, dc, force)
    {
    }
    ~BltPaintDCForDC() override;
};
