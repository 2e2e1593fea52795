// ZSplitter: the thin bar between two panes of a view, a child window of its own class that takes part
// in the panel layout as an IZControl. It paints a flat line (inactive) or a three-line grip (active).
// An active bar can be dragged along its axis: it asks its parent for the range (WM_USER + 1524),
// confines the cursor to it, shows an inverted halftone tracker on the parent while the mouse moves and
// tells the parent the new position of its centre when the button goes up (WM_USER + 1525). The bar
// moves nothing itself; the parent lays its panes out again.
#pragma once

#include <array>
#include <utility>

#include "controls/ControlWindowHelpers.h"
#include "controls/FontScale.h"
#include "controls/IZControl.h"
#include "platform/atl/atl.h"
#include "platform/core/cstring.h"

// The bar's colours: 0 background, 1 the line of an inactive bar, 2 to 4 the grip lines of an active
// bar (grey, black, white); 5 and 6 are kept with the others but not painted.
using ZSplitterColors = std::array<COLORREF, 7>;

class ZSplitter : public virtual IZControl, public ATL::CWindowImpl<ZSplitter> {
public:
    static constexpr int kVertical = 0;    // moved left and right
    static constexpr int kHorizontal = 1;  // moved up and down
    static constexpr int kTrackerAlongBar = 0;
    static constexpr int kTrackerAcrossParent = 1;
    // Sent to the parent: wParam the bar's control id, lParam the orientation; the answer packs the
    // range along the axis in the parent's client coordinates (min in the low word, max in the high
    // word, both unsigned); 0 means no limit.
    static constexpr UINT kGetDragRangeMessage = WM_USER + 1524;
    // Sent to the parent: wParam the bar's control id, lParam the new position of the bar's centre
    // along its axis in the parent's client coordinates.
    static constexpr UINT kMovedMessage = WM_USER + 1525;
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;  // 0x54000000

    DECLARE_WND_CLASS_EX(nullptr, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

    ZSplitter(int orientation, int trackerSpan);
    ~ZSplitter() override;

    // IZWnd: across the bar 3 line widths when active, 1 when inactive; nothing along it.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    void SetFont(const LOGFONTW& font) override;
    void Move(const RECT& rect) override;

    // The layout parent (IZWnd's, not the window's).
    using IZWnd::SetParent;

    // IZControl
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void SetText(const std::wstring& text) override;
    void Show(bool show) override;
    void Invalidate() override;

    void SetActive(bool active);
    bool IsActive() const { return active_; }
    void SetSplitterColors(const ZSplitterColors& colors, bool redraw);
    const ZSplitterColors& GetSplitterColors() const { return colors_; }
    void SetLineWidth(int width, bool redraw);
    int GetLineWidth() const { return lineWidth_; }
    void SetTrackerThickness(int thickness) { trackerThickness_ = thickness; }
    int GetTrackerThickness() const { return trackerThickness_; }
    void SetTrackerSpan(int span) { trackerSpan_ = span; }
    int GetTrackerSpan() const { return trackerSpan_; }

    // The parent's range along the axis: {INT_MIN, INT_MAX} when it sets none.
    virtual std::pair<int, int> GetDragRange();
    virtual void NotifyMoved(int position);

    BEGIN_MSG_MAP(ZSplitter)
        MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        MESSAGE_HANDLER(WM_DESTROY, OnCaptureChanged)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    // The tracker's pattern: 8 x 8 pixels, rows alternating 0x5555 and 0xAAAA. The caller deletes it.
    static HBRUSH CreateHalftoneBrush();

protected:
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnSetCursor(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL&);

    // Inverts the tracker at a screen rectangle on the parent (twice at one place restores it).
    void DrawTracker(const RECT& screenRect);

private:
    bool HasAxis() const { return orientation_ == kVertical || orientation_ == kHorizontal; }
    // Along the axis: x for a vertical bar, y for a horizontal one.
    LONG& Low(RECT& r) const { return orientation_ == kVertical ? r.left : r.top; }
    LONG& High(RECT& r) const { return orientation_ == kVertical ? r.right : r.bottom; }
    LONG Along(POINT p) const { return orientation_ == kVertical ? p.x : p.y; }
    void Redraw();
    // Ends a drag: the tracker goes, the capture and the cursor clip are given back (the parent stays
    // known until the caller is done with it).
    void FinishDrag();

    FontScale fontScale_{};
    CString text_;
    ScaledWindowFont font_;
    int orientation_;
    int trackerSpan_;
    HCURSOR cursor_;
    bool active_ = true;
    int trackerThickness_ = 5;
    RECT savedClip_{};
    bool dragging_ = false;
    RECT dragRect_{};
    HWND parent_ = nullptr;
    ZSplitterColors colors_{0x919191, 0x777777, 0x8E8E8E, 0x000000, 0xFFFFFF, 0x323232, 0xEBEAE8};
    int lineWidth_ = 1;
    int grabOffset_ = 0;
};
