// The desktop compositor: the surfaces of the visible top-level windows laid over the desktop's colour in
// z-order on the screen surface, each cut to its window region, layered windows blended by their
// colour key, constant alpha or per-pixel alpha. Composition is lazy: it runs before the screen is drawn
// on or read (a screen DC's drawing or reading, a capture, a picture, the image lists' drag image, never
// the making of a screen DC or measuring through it), and it composes again
// only where something changed (a window DC was used, a window moved, was shown, hidden, raised, shaped
// or re-layered), so what was drawn on the screen elsewhere (a drag band, the drag image) stays until
// a change covers it, as on a desktop without composition.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/window/messages.h"

constexpr DWORD LWA_COLORKEY = 0x00000001;
constexpr DWORD LWA_ALPHA = 0x00000002;
constexpr DWORD ULW_COLORKEY = 0x00000001;
constexpr DWORD ULW_ALPHA = 0x00000002;
constexpr DWORD ULW_OPAQUE = 0x00000004;

// The window must have WS_EX_LAYERED. The colour key compares RGB only (0x000001 is not 0x000000).
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);
// Moves and sizes the window (position and size when given), takes the window's picture from the source
// DC (at the source point, of the window's size) and composes it with the blend: ULW_ALPHA blends the
// source's premultiplied per-pixel alpha (AC_SRC_ALPHA) or the constant alpha, ULW_COLORKEY leaves the
// key colour out, ULW_OPAQUE copies. Fails for a window without WS_EX_LAYERED or one given attributes
// by SetLayeredWindowAttributes.
BOOL UpdateLayeredWindow(HWND hwnd, HDC dst, POINT* position, SIZE* size, HDC src, POINT* srcPoint, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags);

namespace platform {

// Brings the screen surface up to date now.
void ComposeDesktop();
// Sizes the screen surface to span the monitors (composition does it too; a screen DC does it when it is
// made, so that it measures the screen without composing).
void FitScreenToMonitors();
// Marks an area of the screen (screen coordinates) to be composed again.
void InvalidateDesktop(const RECT& screen);
// A composed desktop pixel, as a screen capture reads it.
COLORREF DesktopPixel(int x, int y);
// Pictures: the composed desktop, or a window's own pixels (its part of its top-level window's surface;
// a window updated by UpdateLayeredWindow with its alpha).
bool WriteDesktopPng(const std::filesystem::path& path);
bool WriteWindowPng(HWND hwnd, const std::filesystem::path& path);
// How many times UpdateLayeredWindow changed a window's picture.
unsigned LayeredUpdateCount(HWND hwnd);
// A pixel of the picture UpdateLayeredWindow gave the window, alpha byte included (window coordinates);
// none for a window without such a picture or a point outside it.
std::optional<std::uint32_t> LayeredPicturePixel(HWND hwnd, int x, int y);
// How many compositions found something changed and redrew a part of the screen.
unsigned DesktopCompositionCount();

namespace compositor {

// For the window DCs: the surface of a top-level window (kept at its window size with its content), and
// the bookkeeping of DCs open on it (their top-level window is composed again while they are open and
// once after they are released).
std::shared_ptr<gdi::Surface> SurfaceOf(HWND root);
void DcOpened(HWND root);
void DcClosed(HWND root);
// A window left the window table: its surface, layered record and open-DC count go now (its area is
// composed again at the next composition), not at the next composition, which a headless run may
// never reach.
void ForgetWindow(HWND hwnd);
// For hit testing: whether a layered top-level window lets the mouse through at a point (window
// coordinates), where its pixel is colour-keyed or covers the desktop with an alpha of 0.
bool LetsMouseThrough(HWND hwnd, POINT point);

}  // namespace compositor
}  // namespace platform
