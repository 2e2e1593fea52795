// What the splitter windows share: their cursors from the module's resources and the modal drag, in
// which the bar stays put while a halftone feedback window (CSplitDragWnd) follows the mouse.
#pragma once

#include <functional>
#include <optional>

#include "platform/mfc/afx.h"

namespace tools::splitter {

// The cursors of the bars: 30980 moves left and right, 30981 up and down.
constexpr UINT kCursorLeftRight = 30980;
constexpr UINT kCursorUpDown = 30981;
// The module's cursor of that id, through the class library's resource search.
HCURSOR LoadModuleCursor(UINT id);

// The feedback window: a static control of its own that paints itself with the halftone brush.
class CSplitDragWnd : public CStatic {
public:
    // A popup ("STATIC", titled "CSplitDragWnd", visible) owned by owner over the screen rectangle.
    BOOL Create(CWnd* owner, const RECT& screen);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

struct Drag {
    // A drag of the bar from where it is now.
    Drag(CWnd* dragged, const RECT& area, bool dispatchWhenLost)
        : bar(dragged), cursorArea(area), dispatchWhenCaptureLost(dispatchWhenLost)
    {
        bar->GetWindowRect(&start);
    }

    CWnd* bar;
    RECT start{};     // the bar's screen rectangle: where the feedback window starts
    RECT cursorArea;  // the cursor is clipped to it during the drag
    // Whether the message that finds the capture lost is dispatched before the drag stops.
    bool dispatchWhenCaptureLost;
    // The feedback window's new screen rectangle for a mouse move at a point of the bar's client area.
    std::function<RECT(POINT)> follow;
};

// Runs the drag as a modal loop on the bar (kind Drag) until the left button goes up, the right button
// goes down, Escape is pressed or the capture is lost; mouse moves move the feedback window and are
// not dispatched, other key presses are swallowed. Answers the feedback window's last screen rectangle,
// or nothing when it could not be created (then nothing happened).
std::optional<RECT> RunDrag(const Drag& drag);

}  // namespace tools::splitter
