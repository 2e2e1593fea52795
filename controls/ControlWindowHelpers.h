// What the window-backed controls of the panels share: their own font, scaled and handed to the window,
// the menu-handle argument of their creation (the control id, or the object's address without one),
// painting the client area in WM_PAINT and destroying the window.
#pragma once

#include <functional>

#include "controls/FontScale.h"
#include "platform/atl/atl_base.h"
#include "platform/gdi/gdi_types.h"

// The control's font object: deleted when replaced and with the holder.
class ScaledWindowFont {
public:
    ScaledWindowFont() = default;
    ~ScaledWindowFont();
    ScaledWindowFont(const ScaledWindowFont&) = delete;
    ScaledWindowFont& operator=(const ScaledWindowFont&) = delete;

    // Creates the font of the scaled description (at the window's resolution, the screen's without
    // one) and replaces the held font with it.
    void Apply(HWND window, const FontScale& scale, const LOGFONTW& font, bool redraw = true);
    // Gives created to the window (WM_SETFONT, redrawing or not) when there is one, then deletes the
    // previous font; the holder owns created from then on.
    void Replace(HWND window, HFONT created, bool redraw);
    HFONT Handle() const { return font_; }

private:
    HFONT font_ = nullptr;
};

// The control id, or with id 0 the object's address, as the menu-handle argument of creation.
ATL::_U_MENUorID ChildIdOrAddress(UINT id, const void* object);

// BeginPaint, render of the client rectangle into the paint DC (skipped without one), EndPaint.
void PaintClient(HWND window, const std::function<void(HDC dc, const RECT& client)>& render);

// Destroys the window when it is one; the handle is cleared.
void DestroyControlWindow(HWND& window);

// Shows or hides the window when it is one whose visibility differs.
void ShowControlWindow(HWND window, bool show);
