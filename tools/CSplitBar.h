// CSplitBar: what CSplitLR (left and right) and CSplitTB (top and bottom) share. The bar takes over a
// static control of a dialog, keeps the ids of the dialog's controls on either side of it, resizes
// those controls when it moves and can collapse the first side (left or top). Positions and edges are
// along the bar's axis: x for CSplitLR, y for CSplitTB. The bar does not paint itself (the static
// control does).
#pragma once

#include <vector>

#include "platform/mfc/afx.h"

class CSplitBar : public CWnd {
public:
    // The message sent to the dialog after a move: wParam the distance, lParam the bar's control id.
    static constexpr UINT kMovedMessage = WM_USER + 198;  // 1222

    // Both minimums become 10 and nothing is collapsed; takes over the dialog's item and adds
    // SS_NOTIFY to it, so that it reports mouse presses.
    BOOL BindToDialogItem(CWnd* parent, UINT id);
    // Empties both lists and gives the window back.
    void Unbind();
    // The smallest distances of the bar from the dialog's first and second edge.
    void SetMinimums(int first, int second);
    void ClearControls();
    // Moves the bar's first edge to pos in the dialog's client coordinates (repainting) and the
    // controls with it; then collapses the first side when asked.
    void SetPosition(int pos, bool collapse);
    int GetPosition() const;
    // Hides the first side and the bar; the second side's controls take the room. Nothing when
    // collapsed already.
    void Collapse();
    // Undoes a collapse; nothing without one.
    void Restore();
    int GetCollapsedAmount() const { return collapsed_; }

protected:
    enum class Axis { X, Y };
    CSplitBar(Axis axis, UINT cursorId) : axis_(axis), cursorId_(cursorId) {}

    void AddFirstControl(UINT id) { firstSide_.push_back(id); }
    void AddSecondControl(UINT id) { secondSide_.push_back(id); }
    // The bar's rectangle and a control's in the dialog's client coordinates.
    RECT BarRect() const;
    RECT ControlRect(UINT id) const;
    // The first side's controls: their high edge moves by d; the second side's: their low edge; then
    // the dialog repaints.
    void MoveControls(int d);
    // The larger of the stored minimums and the controls' edges + 1, from the first and the second
    // edge of the dialog's client area.
    int FirstLimit() const;
    int SecondLimit() const;
    // Runs the drag (the bar follows along the axis, the cursor in area); answers the distance moved
    // and moves the bar (without repainting) and the controls when it is not 0.
    int DragAndMove(POINT press, const RECT& cursorArea);

    LONG& Low(RECT& r) const { return axis_ == Axis::X ? r.left : r.top; }
    LONG& High(RECT& r) const { return axis_ == Axis::X ? r.right : r.bottom; }
    LONG Along(POINT p) const { return axis_ == Axis::X ? p.x : p.y; }

    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CWnd* parent_ = nullptr;
    std::vector<UINT> firstSide_;
    std::vector<UINT> secondSide_;
    int minFirst_ = 0;
    int minSecond_ = 0;
    int collapsed_ = 0;  // the amount the second side moved

private:
    // Moves one edge of a control along the axis.
    void MoveEdge(UINT id, bool highEdge, int d, BOOL repaint);
    void ShowSide(const std::vector<UINT>& side, int command);
    // The smallest of from and the low edges (screen coordinates) of the side's controls.
    LONG LowestEdge(const std::vector<UINT>& side, LONG from) const;

    Axis axis_;
    UINT cursorId_;
    bool isCollapsed_ = false;  // also when the amount is 0
};
