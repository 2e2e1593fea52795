/*
 * Looks after a control's window and the font it displays. A scaled font is created, sent to the
 * window and kept in font_ until the next replacement or the holder's end. Destroying and showing
 * test the handle with IsWindow first, so both can be called before creation or after destruction.
 */
#include "controls/ControlWindowHelpers.h"

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

ScaledWindowFont::~ScaledWindowFont()
{
    if (font_)
        DeleteObject(font_);
}

void ScaledWindowFont::Apply(HWND window, const FontScale& scale, const LOGFONTW& font, bool redraw)
{
    const LOGFONTW scaled = scale.Apply(font, window);
    Replace(window, CreateFontIndirectW(&scaled), redraw);
}

void ScaledWindowFont::Replace(HWND window, HFONT created, bool redraw)
{
    // The window gets the new font before the old one is deleted: WM_SETFONT leaves ownership with
    // the sender, and the other order would leave the window holding a deleted font.
    if (window)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(created), redraw ? TRUE : FALSE);
    if (font_)
        DeleteObject(font_);
    font_ = created;
}

ATL::_U_MENUorID ChildIdOrAddress(UINT id, const void* object)
{
    if (id)
        return ATL::_U_MENUorID(id);
    return ATL::_U_MENUorID(reinterpret_cast<HMENU>(const_cast<void*>(object)));
}

void PaintClient(HWND window, const std::function<void(HDC dc, const RECT& client)>& render)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    if (dc)
        render(dc, client);
    EndPaint(window, &ps);
}

void DestroyControlWindow(HWND& window)
{
    if (IsWindow(window))
        DestroyWindow(window);
    window = nullptr;
}

void ShowControlWindow(HWND window, bool show)
{
    if (!IsWindow(window))
        return;
    // Reads the window's own style bit; IsWindowVisible would also answer false for a shown child
    // of a hidden parent.
    const bool visible = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible != show)
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
}
