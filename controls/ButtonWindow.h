// What the owner-drawn button windows of the toolkit (ZButton, ZArrowButton) do alike: the off-screen
// surface, the state of an owner-draw record, following the mouse over the button, moving without a
// repaint of their own, and handing the keyboard focus back after a click.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/window/owner_draw.h"

// The off-screen surface a button renders into: a memory DC with a bitmap of a target's kind selected,
// made anew for every picture and freed with the button.
struct OffscreenSurface {
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;

    OffscreenSurface() = default;
    ~OffscreenSurface() { Release(); }
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // Replaces the surface by one compatible with target, of that size, in transparent background mode.
    void Make(HDC target, int width, int height);
    void Release();
};

// The ButtonDrawState bits of an owner-draw record: selected (pressed), focus, default, disabled.
UINT DrawItemStateBits(const DRAWITEMSTRUCT& item);

// The mouse over a button: the first move after entering only asks for the leave notification; from
// then on hot follows the cursor. Each call answers whether the button's picture changed.
struct HoverTracking {
    bool tracking = false;  // a leave notification was asked for
    bool hot = false;       // the cursor is over the client area

    bool OnMouseMove(HWND window, LPARAM lParam);
    // WM_MOUSELEAVE: tracking ends, the button is no longer hot.
    void OnMouseLeave(HWND window);
};

// MoveWindow without repainting, then the parent (when there is one) invalidated with erasing.
void MoveControlWindow(HWND window, const RECT& rect);
// EnableWindow when the window exists and its enabled state differs.
void EnableControlWindow(HWND window, bool enable);
// Adds BS_OWNERDRAW to the style when it is missing.
void MakeOwnerDrawn(HWND window);
// When the button has the focus: the focus goes to previous, which is cleared.
void ReturnFocus(HWND window, HWND& previous);
