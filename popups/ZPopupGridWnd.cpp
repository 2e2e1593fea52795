/*
 * Runs the life of a popup window around one grid. Show creates the window hidden and without
 * size, then the grid object and its window; Reposition needs that grid window, and places, fits,
 * shows and clamps in that order. From then on messages drive it: a content change leads to
 * FitToGrid or Hide, while close requests and a lost focus can end in Hide. The grid object in
 * grid_ outlives a destroyed window and serves the next Show, so the object and the window handles
 * are tested separately.
 */
#include "popups/ZPopupGridWnd.h"

#include <algorithm>

namespace {

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
constexpr int kMinWidthPadding = 4;

int WidthOf(const RECT& r) { return r.right - r.left; }
int HeightOf(const RECT& r) { return r.bottom - r.top; }

// The point, or the cursor's position when either coordinate is kAtCursor.
POINT PointOrCursor(int x, int y)
{
    // One coordinate at kAtCursor replaces both: (kAtCursor, 300) gives the cursor's x and y, not
    // y 300.
    POINT p{x, y};
    if (x == ZPopupGridWnd::kAtCursor || y == ZPopupGridWnd::kAtCursor)
        GetCursorPos(&p);
    return p;
}

// The work area of the monitor nearest to the point; the primary work area when the monitor's cannot
// be read.
RECT WorkAreaNear(POINT point)
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize is set first.
    info.cbSize = sizeof info;
    if (HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST))
        if (GetMonitorInfoW(monitor, &info))
            return info.rcWork;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

}  // namespace

BEGIN_MESSAGE_MAP(ZPopupGridWnd, ZOverlayBox)
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_CLOSE_REQUEST, OnCloseRequestMessage)
    ON_MESSAGE(WM_CONTENT_SIZE_CHANGED, OnContentSizeChanged)
END_MESSAGE_MAP()

ZPopupGridWnd::ZPopupGridWnd(int gridColumnCount) : gridColumnCount_(gridColumnCount) {}

ZPopupGridWnd::~ZPopupGridWnd()
{
    if (m_hWnd)
        DestroyWindow();
    grid_.reset();
}

bool ZPopupGridWnd::HasGridWindow() const { return grid_ && ::IsWindow(grid_->GetGridWindow()); }

void ZPopupGridWnd::Show(int x, int y, HWND ownerWindow)
{
    if (::IsWindow(m_hWnd))
        return;
    const POINT at = PointOrCursor(x, y);
    CWnd* owner = ::IsWindow(ownerWindow) ? CWnd::FromHandle(ownerWindow) : nullptr;
    // The stored title: a title given to a derived window's constructor shows from the start.
    if (!ZOverlayBox::Create(at.x, at.y, 0, 0, CString(title_.c_str()), CString(kClassName), owner,
                             WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOPMOST))
        return;
    // CreateGrid is virtual, so a derived window supplies its own grid here. After an earlier
    // close the grid object is still there and only its window is made anew.
    CreateGrid(gridColumnCount_);
    if (grid_)
        grid_->Create(this, RECT{0, 0, 0, 0}, ownerWindow);
}

void ZPopupGridWnd::Reposition(const std::wstring& title, int x, int y)
{
    if (!HasGridWindow())
        return;
    const POINT at = PointOrCursor(x, y);
    if (!title.empty())
        SetTitle(title);
    RECT r{};
    GetWindowRect(&r);
    const int width = std::max(WidthOf(r), GetMinWidth());
    const int height = HeightOf(r);
    // With the point at (500, 400) and a window of 200 by 100, the left and top become 300 and
    // 300. FitToGrid then holds the right and top edges, so a change of height moves the bottom
    // edge off the point.
    MoveWindow(at.x - width, at.y - height, width, height, TRUE);
    FitToGrid();
    ShowWindow(SW_SHOW);
    // The clamp needs the final size, so it follows the fit.
    ClampToWorkArea(at);
}

void ZPopupGridWnd::SetTitle(const std::wstring& title)
{
    title_ = title;
    if (m_hWnd)
        SetWindowText(title_.c_str());
    UpdateCaptionLayout();
}

// With destroy on close, a window that Show has made counts as visible even before Reposition
// shows it.
bool ZPopupGridWnd::IsVisible() { return destroyOnClose_ ? ::IsWindow(m_hWnd) : ::IsWindowVisible(m_hWnd); }

void ZPopupGridWnd::Hide(bool destroy)
{
    const bool visible = IsVisible();
    if (visible && !destroy) {
        ShowWindow(SW_HIDE);
    } else if (destroy && (visible || !destroyOnClose_)) {
        // Without destroy on close, "not visible" can mean hidden or never made, so the handle
        // decides whether there is something to destroy.
        if (!m_hWnd)
            return;
        if (grid_) {
            // WM_CANCELMODE is sent, not posted, so the grid can end a mouse capture or similar
            // mode while its window still exists.
            if (HWND gridWindow = grid_->GetGridWindow())
                ::SendMessageW(gridWindow, WM_CANCELMODE, 0, 0);
            DestroyWindow();
        } else {
            ShowWindow(SW_HIDE);
        }
    }
}

void ZPopupGridWnd::SetGridColours(const ColourScheme& scheme, const ZGridColorSet& set4)
{
    if (!grid_)
        return;
    SetColours(scheme);
    // The order fixes the meaning of the indexes: 0 normal, 1 hover, 2 idle, 3 pressed. Set 0
    // takes the background as its outline too, so that outline does not stand out.
    SetGridColorSets({ZGridColorSet(scheme[eBkg], scheme[eText], scheme[eBkg]),
                      ZGridColorSet(scheme[eBkgHover], scheme[eTextHover], scheme[eOutlineHover]),
                      ZGridColorSet(scheme[eBkgIdle], scheme[eTextIdle], scheme[eOutlineIdle]),
                      ZGridColorSet(scheme[eBkgPressed], scheme[eTextPressed], scheme[eOutlinePressed]), set4});
    // The colours reach the grid object even when it has no window; only the repaint needs one.
    if (HasGridWindow())
        grid_->RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void ZPopupGridWnd::SetGridColorSets(const GridColorSets& sets)
{
    if (!grid_)
        return;
    for (int i = 0; i < ZColoredGrid::kColorSetCount; ++i)
        grid_->SetColorSet(sets[static_cast<std::size_t>(i)], i);
}

void ZPopupGridWnd::OnCloseRequest()
{
    const HWND button = GetCloseButton().m_hWnd;
    if (button && ::GetFocus() == button)
        return;
    Hide(destroyOnClose_);
}

void ZPopupGridWnd::OnKillFocus()
{
    // GetFocus gives null when the focus is with another thread's window, and the popup then stays
    // open.
    const HWND focus = ::GetFocus();
    if (focus && (!grid_ || focus != grid_->GetGridWindow()))
        Hide(destroyOnClose_);
}

void ZPopupGridWnd::CreateGrid(int columnCount) { MakeGrid<ZColoredGrid>(columnCount); }

void ZPopupGridWnd::ApplyGridStyle()
{
    SetGridColorSets({ZGridColorSet(0xCCCCCC, 0x333333, 0xBCBCB9), ZGridColorSet(0xEEEEEE, 0x333333, 0x0066FF),
                      ZGridColorSet(0xDDDDDD, 0x333333, 0x0066FF), ZGridColorSet(0x999999, 0x333333, 0x0066FF),
                      ZGridColorSet(0xFFFFFF, 0x333333, 0x0066FF)});
}

void ZPopupGridWnd::ClampToWorkArea(POINT point)
{
    if (!m_hWnd)
        return;
    RECT r{};
    GetWindowRect(&r);
    const RECT before = r;
    const RECT work = WorkAreaNear(point);
    // The point picks the monitor, not the window's own place. In a work area from 0 to 1920, a
    // window from 1800 to 2000 moves left by 80 to end at 1920.
    if (r.left < work.left)
        OffsetRect(&r, work.left - r.left, 0);
    if (r.top < work.top)
        OffsetRect(&r, 0, work.top - r.top);
    if (r.right > work.right)
        OffsetRect(&r, work.right - r.right, 0);
    if (r.bottom > work.bottom)
        OffsetRect(&r, 0, work.bottom - r.bottom);
    if (!EqualRect(&r, &before))
        MoveWindow(&r, TRUE);
}

void ZPopupGridWnd::FitToGrid()
{
    if (!grid_ || !m_hWnd)
        return;
    RECT r{};
    GetWindowRect(&r);
    const SIZE content = grid_->GetContentSize();
    const int width = std::max<int>(content.cx, GetMinWidth());
    if (HasGridWindow())
        grid_->MoveWindow(margin_, GetCaptionHeight(), width, content.cy, TRUE);
    // The caption takes the place of a top margin, so the height counts one margin and the width
    // two. Content 100 by 60, minimum width 140, caption 20 and margin 1 give a window of 142 by
    // 81; with its right edge at 500, the left becomes 358.
    const int newWidth = width + 2 * margin_;
    const int newHeight = content.cy + GetCaptionHeight() + margin_;
    // SWP_NOACTIVATE keeps a fit during a content change from taking the activation, and
    // SWP_NOCOPYBITS drops the old pixels, which would be misplaced once the left edge moves.
    SetWindowPos(nullptr, r.right - newWidth, r.top, newWidth, newHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

int ZPopupGridWnd::GetMinWidth()
{
    // Stays empty without a button window, so the button then adds 0. A title of 80 and a button
    // of 16 give 100.
    RECT button{};
    if (GetCloseButton().m_hWnd)
        GetCloseButton().GetWindowRect(&button);
    return CaptionTextWidth(CString(title_.c_str())) + WidthOf(button) + kMinWidthPadding;
}

void ZPopupGridWnd::SetFont(const LOGFONTW& font)
{
    ZOverlayBox::SetFont(font);
    if (grid_)
        grid_->SetGridFont(font);
    // The fit comes last because the content size and the title width follow from the new fonts.
    FitToGrid();
}

void ZPopupGridWnd::Close() { Hide(destroyOnClose_); }

void ZPopupGridWnd::OnSize(UINT type, int cx, int cy)
{
    ZOverlayBox::OnSize(type, cx, cy);
    // WM_SIZE can arrive while the window is being created, before there is a grid.
    if (!HasGridWindow())
        return;
    // A window narrower or lower than its margins and caption leaves the grid empty.
    grid_->MoveWindow(margin_, GetCaptionHeight(), std::max(0, cx - 2 * margin_),
                      std::max(0, cy - margin_ - GetCaptionHeight()), TRUE);
}

void ZPopupGridWnd::OnSetFocus(CWnd*)
{
    Default();
    if (HasGridWindow())
        ::SetFocus(grid_->GetGridWindow());
}

LRESULT ZPopupGridWnd::OnCloseRequestMessage(WPARAM, LPARAM)
{
    OnCloseRequest();
    return 0;
}

LRESULT ZPopupGridWnd::OnContentSizeChanged(WPARAM, LPARAM)
{
    // With destroy on close, the grid's window is gone when control returns to a grid that sent
    // this message; the grid object itself lives on in grid_.
    if (grid_ && grid_->GetRowCount() == 0)
        Hide(destroyOnClose_);
    else
        FitToGrid();
    return 0;
}
