/*
 * Runs the modal part of a splitter drag: a halftone window follows the mouse while the bar stays
 * where it is, and the caller gets the last rectangle in screen coordinates. The caller's follow
 * function maps each cursor point to a rectangle, of which only the position is used. Mouse
 * capture and cursor clipping are held for the length of the loop and given back after it.
 */
#include "tools/SplitterDrag.h"

#include "platform/window/modal_loop.h"

namespace tools::splitter {

HCURSOR LoadModuleCursor(UINT id)
{
    return LoadCursorW(AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_CURSOR), MAKEINTRESOURCEW(id));
}

BEGIN_MESSAGE_MAP(CSplitDragWnd, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CSplitDragWnd::Create(CWnd* owner, const RECT& screen)
{
    return CreateEx(0, WC_STATICW, L"CSplitDragWnd", WS_POPUP | WS_VISIBLE, screen, owner, 0);
}

void CSplitDragWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillRect(&client, CDC::GetHalftoneBrush());
}

std::optional<RECT> RunDrag(const Drag& drag)
{
    const HWND bar = drag.bar->GetSafeHwnd();
    CSplitDragWnd feedback;
    // Nothing is captured or clipped yet, so a failure here needs no clean-up.
    if (!feedback.Create(drag.bar->GetParent(), drag.start))
        return std::nullopt;
    ClipCursor(&drag.cursorArea);
    // Capture makes mouse positions arrive in the bar's client coordinates even outside it, as
    // follow expects; they can be negative.
    drag.bar->SetCapture();

    const int width = drag.start.right - drag.start.left, height = drag.start.bottom - drag.start.top;
    bool done = false;
    auto stop = [&](MSG& message, bool dispatch) {
        if (dispatch)
            DispatchMessageW(&message);
        done = true;
        return true;
    };
    platform::RunModalLoop(
        platform::ModalLoop{platform::ModalLoopKind::Drag, bar}, [&] { return done; },
        [&](MSG& message) {
            if (::GetCapture() != bar)
                return stop(message, drag.dispatchWhenCaptureLost);
            switch (message.message) {
            case WM_MOUSEMOVE: {
                const RECT r = drag.follow(POINT{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)});
                feedback.SetWindowPos(nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
                return true;
            }
            case WM_LBUTTONUP:
            case WM_RBUTTONDOWN:
                return stop(message, true);
            // Escape ends the drag like a release: the last feedback position is still returned.
            case WM_KEYDOWN:
                if (message.wParam == VK_ESCAPE)
                    return stop(message, true);
                return true;
            default:
                return false;
            }
        });

    RECT last;
    // Has to be read before the window is destroyed.
    feedback.GetWindowRect(&last);
    feedback.DestroyWindow();
    if (::GetCapture() == bar)
        ReleaseCapture();
    ClipCursor(nullptr);
    return last;
}

}  // namespace tools::splitter
