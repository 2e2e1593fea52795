/*
 * Connects window messages to CGXGridCore, which draws the grid and handles its input. Button,
 * move, focus and capture handlers forward straight to the core, while the five key handlers share
 * KeyMessage, which falls back on default processing when the core declines a key. Default() works
 * on the message being dispatched, so these handlers must run inside the dispatch of their own
 * message.
 */
#include "platform/gridkit/grid_window.h"

#include "platform/window/dialogs.h"

BEGIN_MESSAGE_MAP(CGXGridWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_SYSKEYUP()
    ON_WM_GETDLGCODE()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CGXGridWnd::~CGXGridWnd()
{
    // The window goes while the grid's parts are still whole.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CGXGridWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

void CGXGridWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    // The CDC only borrows the handle. Detach has to come before the CDC is destroyed, because
    // EndPaint, not the CDC, gives the paint DC back.
    CDC dc;
    dc.Attach(hdc);
    RECT client;
    GetClientRect(&client);
    DrawGrid(&dc, client);
    dc.Detach();
    ::EndPaint(m_hWnd, &ps);
}

// Reports the background as erased, which leaves DrawGrid to fill the whole client area, including
// parts that no cell covers.
BOOL CGXGridWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CGXGridWnd::OnSize(UINT, int, int)
{
    Default();
    // The unchanged top row goes through SetTopRow again so that it is judged against the new
    // client size.
    SetTopRow(GetTopRow());
    Redraw();
}

void CGXGridWnd::OnMouseMove(UINT flags, CPoint point) { OnGridMouseMove(flags, point); }
void CGXGridWnd::OnLButtonDown(UINT flags, CPoint point) { OnGridLButtonDown(flags, point); }
void CGXGridWnd::OnLButtonUp(UINT flags, CPoint point) { OnGridLButtonUp(flags, point); }
void CGXGridWnd::OnLButtonDblClk(UINT flags, CPoint point) { OnGridLButtonDown(flags, point); }
void CGXGridWnd::OnRButtonDown(UINT flags, CPoint point) { OnGridRButtonDown(flags, point); }
void CGXGridWnd::OnRButtonUp(UINT flags, CPoint point) { OnGridRButtonUp(flags, point); }
BOOL CGXGridWnd::OnMouseWheel(UINT flags, short delta, CPoint point) { return CWnd::OnMouseWheel(flags, delta, point); }

void CGXGridWnd::KeyMessage(UINT message, UINT key, UINT repeat, UINT flags)
{
    // MAKELPARAM rebuilds the message's lParam from its halves: repeat 1 with flags 0x14D gives
    // 0x014D0001.
    if (!OnGridKeyMessage(m_hWnd, message, key, MAKELPARAM(repeat, flags)))
        Default();
}

void CGXGridWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) { KeyMessage(WM_KEYDOWN, key, repeat, flags); }
void CGXGridWnd::OnKeyUp(UINT key, UINT repeat, UINT flags) { KeyMessage(WM_KEYUP, key, repeat, flags); }
void CGXGridWnd::OnChar(UINT key, UINT repeat, UINT flags) { KeyMessage(WM_CHAR, key, repeat, flags); }
void CGXGridWnd::OnSysKeyDown(UINT key, UINT repeat, UINT flags) { KeyMessage(WM_SYSKEYDOWN, key, repeat, flags); }
void CGXGridWnd::OnSysKeyUp(UINT key, UINT repeat, UINT flags) { KeyMessage(WM_SYSKEYUP, key, repeat, flags); }

UINT CGXGridWnd::OnGetDlgCode() { return static_cast<UINT>(DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS); }

void CGXGridWnd::OnKillFocus(CWnd* newFocus)
{
    Default();
    OnGridFocusLost(CWnd::SafeHandle(newFocus));
}

void CGXGridWnd::OnCaptureChanged(CWnd* newCapture)
{
    // Capture passing to this same window is no loss. A null newCapture becomes a null handle and
    // does count as one.
    if (CWnd::SafeHandle(newCapture) != m_hWnd)
        OnGridCaptureLost();
    Default();
}
