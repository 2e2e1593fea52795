#include "controls/ControlWindowHelpers.h"

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

ScaledWindowFont::~ScaledWindowFont()
{
    if (font_)
        DeleteObject(font_);
}

void ScaledWindowFont::Apply(HWND window, const FontScale& scale, const LOGFONTW& font)
{
    const LOGFONTW scaled = scale.Apply(font, window);
    HFONT created = CreateFontIndirectW(&scaled);
    if (window)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(created), MAKELPARAM(TRUE, 0));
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
