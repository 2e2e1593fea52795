/*
 * Turns mouse input on a child window into a position sent to its parent. A press stores the
 * parent and the cursor clip, then sets dragging_; mouse moves shift the tracker by inverting the
 * old rectangle again before the new one; a release and a lost capture both end in FinishDrag, but
 * only the release reports a position. parent_ must be set before the range is asked for or the
 * tracker is drawn, and stays set until the position is sent.
 */
#include "controls/ZSplitter.h"

#include <climits>

#include "controls/ControlWindowHelpers.h"
#include "controls/ShowByStyle.h"
#include "platform/window/window_dc.h"

namespace {

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

HCURSOR CursorOf(int orientation)
{
    switch (orientation) {
    case ZSplitter::kVertical:
        return LoadCursorW(nullptr, IDC_SIZEWE);
    case ZSplitter::kHorizontal:
        return LoadCursorW(nullptr, IDC_SIZENS);
    case 2:
        return LoadCursorW(nullptr, IDC_SIZEALL);
    default:
        return LoadCursorW(nullptr, IDC_ARROW);
    }
}

void FillSolid(HDC dc, const RECT& r, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A rectangle's corners from one window's client coordinates to another's (null: the screen).
RECT MapRect(HWND from, HWND to, RECT r)
{
    MapWindowPoints(from, to, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

ZSplitter::ZSplitter(int orientation, int trackerSpan)
    : orientation_(orientation), trackerSpan_(trackerSpan), cursor_(CursorOf(orientation))
{
}

ZSplitter::~ZSplitter()
{
    // The tracker has to be inverted away and the clip restored while parent_ is still known;
    // DestroyWindow then finds dragging_ false, so its WM_DESTROY does not end the drag twice.
    if (dragging_)
        FinishDrag();
    if (IsWindow())
        DestroyWindow();
}

SIZE ZSplitter::GetPreferredSize(const LOGFONTW*)
{
    const LONG across = lineWidth_ * (active_ ? 3 : 1);
    switch (orientation_) {
    case kVertical:
        return SIZE{across, 0};
    case kHorizontal:
        return SIZE{0, across};
    default:
        return SIZE{0, 0};
    }
}

void ZSplitter::SetFont(const LOGFONTW& font) { font_.Apply(m_hWnd, fontScale_, font); }

void ZSplitter::Move(const RECT& rect)
{
    if (!IsWindow())
        return;
    MoveWindow(&rect, FALSE);
    CWindow::Invalidate(TRUE);
}

void ZSplitter::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    if (m_hWnd)
        return;
    CWindowImpl::Create(parentWindow, rect, text_.GetString(), kStyle, 0, ChildIdOrAddress(id, this));
}

void ZSplitter::Destroy() { DestroyControlWindow(m_hWnd); }

void ZSplitter::SetText(const std::wstring& text)
{
    text_ = text.c_str();
    if (m_hWnd)
        SetWindowText(text_.GetString());
}

void ZSplitter::Show(bool show) { ShowByStyle(m_hWnd, show); }

void ZSplitter::Invalidate()
{
    if (m_hWnd)
        CWindow::Invalidate(TRUE);
}

void ZSplitter::Redraw()
{
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void ZSplitter::SetActive(bool active)
{
    active_ = active;
    Redraw();
}

void ZSplitter::SetSplitterColors(const ZSplitterColors& colors, bool redraw)
{
    colors_ = colors;
    if (redraw)
        Redraw();
}

void ZSplitter::SetLineWidth(int width, bool redraw)
{
    lineWidth_ = width;
    if (redraw)
        Redraw();
}

std::pair<int, int> ZSplitter::GetDragRange()
{
    const LRESULT range = ::SendMessageW(parent_, kGetDragRangeMessage, static_cast<WPARAM>(GetDlgCtrlID()),
                                         static_cast<LPARAM>(orientation_));
    // An answer of 0x012C0064 unpacks to {100, 300}; since 0 stands for no limit, a parent cannot
    // express the range {0, 0}.
    if (range == 0)
        return {INT_MIN, INT_MAX};
    return {LOWORD(range), HIWORD(range)};
}

void ZSplitter::NotifyMoved(int position)
{
    ::SendMessageW(parent_, kMovedMessage, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(position));
}

LRESULT ZSplitter::OnSetCursor(UINT, WPARAM, LPARAM, BOOL&)
{
    if (active_)
        SetCursor(cursor_);
    return TRUE;
}

LRESULT ZSplitter::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PaintClient(m_hWnd, [this](HDC dc, RECT client) {
        HBRUSH background = CreateSolidBrush(colors_[0]);
        HGDIOBJ old = SelectObject(dc, background);
        PatBlt(dc, client.left, client.top, client.right - client.left + 1, client.bottom - client.top + 1, PATCOPY);
        SelectObject(dc, old);
        DeleteObject(background);
        if (!HasAxis())
            return;
        // Three line slots centred across the bar, each spanning the bar's length.
        const LONG first = (Low(client) + High(client)) / 2 - (3 * lineWidth_) / 2;
        for (int slot = 0; slot < 3; ++slot) {
            if (!active_ && slot != 1)
                continue;
            RECT line = client;
            Low(line) = first + slot * lineWidth_;
            High(line) = Low(line) + lineWidth_;
            FillSolid(dc, line, active_ ? colors_[2 + slot] : colors_[1]);
        }
    });
    return 0;
}

LRESULT ZSplitter::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (!active_ || !HasAxis() || dragging_)
        return 0;
    const HWND parent = GetParent();
    if (!::IsWindow(parent))
        return 0;
    RECT bar;
    GetWindowRect(&bar);
    const POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    SetFocus();
    // Focus handlers run inside SetFocus, so the drag starts only if the bar really holds the
    // focus afterwards; nothing has been captured or clipped up to here.
    if (::GetFocus() != m_hWnd)
        return 0;
    parent_ = parent;
    SetCapture();
    SetCursor(cursor_);
    GetClipCursor(&savedClip_);

    // The clip keeps the whole bar between the parent's limits.
    const auto [min, max] = GetDragRange();
    const LONG half = (High(bar) - Low(bar)) / 2;
    // How far the grab lies from the bar's centre: on a bar 6 wide pressed at 5, half is 3 and the
    // offset 2. Subtracting it later keeps the tracker from jumping to the cursor.
    grabOffset_ = Along(cursor) - half;
    RECT clip = savedClip_;
    if (min != INT_MIN || max != INT_MAX) {
        POINT low{min, min}, high{max, max};
        ::ClientToScreen(parent_, &low);
        ::ClientToScreen(parent_, &high);
        // The limits hold for the bar's edges, the clip for the cursor. With half 3, offset 2 and
        // screen limits 100 and 300, the clip runs from 105 to 299, which puts the centre between
        // 103 and 297.
        Low(clip) = Along(low) + half + grabOffset_;
        High(clip) = Along(high) - half + grabOffset_;
    }
    ClipCursor(&clip);

    ::RedrawWindow(parent_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Pending paints were flushed just above, because a paint arriving later would overwrite the
    // inverted pixels and the second inversion would leave marks.
    dragging_ = true;
    dragRect_ = bar;
    DrawTracker(dragRect_);
    return 0;
}

LRESULT ZSplitter::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    if (!dragging_) {
        handled = FALSE;
        return 0;
    }
    POINT cursor{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(&cursor);
    RECT candidate;
    if (trackerSpan_ == kTrackerAcrossParent) {
        ::GetClientRect(parent_, &candidate);
        candidate = MapRect(parent_, nullptr, candidate);
    } else {
        GetClientRect(&candidate);
        candidate = MapRect(m_hWnd, nullptr, candidate);
    }
    // Centres the tracker where the bar's centre would go: cursor 200, offset 2 and thickness 5
    // give 196 to 201, whose integer midpoint is 198.
    Low(candidate) = Along(cursor) - trackerThickness_ / 2 - grabOffset_;
    High(candidate) = Low(candidate) + trackerThickness_;
    if (EqualRect(&candidate, &dragRect_))
        return 0;
    DrawTracker(dragRect_);
    DrawTracker(candidate);
    dragRect_ = candidate;
    return 0;
}

LRESULT ZSplitter::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&)
{
    if (!dragging_ || ::GetCapture() != m_hWnd)
        return 0;
    FinishDrag();
    // FinishDrag leaves dragRect_ alone, so it still tells where the tracker stood; without a
    // mouse move it is the bar's own rectangle.
    RECT r = MapRect(nullptr, parent_, dragRect_);
    NotifyMoved((Low(r) + High(r)) / 2);
    parent_ = nullptr;
    return 0;
}

LRESULT ZSplitter::OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // Another window took the mouse (or the bar goes): the drag ends without a move.
    if (dragging_) {
        FinishDrag();
        parent_ = nullptr;
    }
    handled = FALSE;
    return 0;
}

void ZSplitter::FinishDrag()
{
    DrawTracker(dragRect_);
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: with the flag still
    // set, OnCaptureChanged would enter this method again and clear parent_ before OnLButtonUp has
    // used it.
    dragging_ = false;
    grabOffset_ = 0;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    ClipCursor(&savedClip_);
}

void ZSplitter::DrawTracker(const RECT& screenRect)
{
    if (!::IsWindow(parent_))
        return;
    const RECT r = MapRect(nullptr, parent_, screenRect);
    HDC dc = GetDCEx(parent_, nullptr, DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (!dc)
        return;
    HBRUSH brush = CreateHalftoneBrush();
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
    SelectObject(dc, old);
    DeleteObject(brush);
    ::ReleaseDC(parent_, dc);
}

HBRUSH ZSplitter::CreateHalftoneBrush()
{
    WORD rows[8];
    // CreateBitmap takes word-aligned scan lines, so each row of 8 one-bit pixels fills a whole
    // WORD; alternating the two values gives a checkerboard.
    for (int i = 0; i < 8; ++i)
        rows[i] = (i % 2 == 0) ? 0x5555 : 0xAAAA;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);
    return brush;
}
