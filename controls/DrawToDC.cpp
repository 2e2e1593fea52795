/*
 * Answers a draw request by rendering the window's client area into a temporary bitmap and copying
 * it over in one step; a request that fails the checks returns before render is called or a GDI
 * object is made.
 */
#include "controls/DrawToDC.h"

#include "platform/gdi/gdi.h"
#include "platform/mfc/dc.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

void RenderToCallerDC(HWND window, WPARAM wParam, LPARAM lParam,
                      const std::function<void(HDC dc, const RECT& client)>& render)
{
    auto* target = reinterpret_cast<CDC*>(lParam);
    if (wParam != 1 || !target || !target->GetSafeHdc() || !(target->GetDeviceCaps(RASTERCAPS) & RC_BITBLT))
        return;
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    HDC windowDC = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, width, height);
    ReleaseDC(window, windowDC);
    // The DC's first bitmap is kept so that it can be selected back at the end: a bitmap still
    // selected into a DC cannot be deleted.
    HGDIOBJ previous = SelectObject(memory, bitmap);
    render(memory, client);
    BitBlt(target->GetSafeHdc(), client.left, client.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
