// CVerticalSplitter: a self-drawn bar 7 pixels wide between two panes that the user drags left and
// right. During the drag the bar stays put and a halftone feedback window follows the mouse inside the
// limits; when the drag ends the bar lands there and reports the distance through Moved. The owner
// sets the limits through a callback (margins from the parent's client edges) and moves its panes.
#pragma once

#include <boost/signals2/signal.hpp>

#include <functional>
#include <memory>

#include "platform/mfc/afx.h"

class CVerticalSplitter : public CWnd {
public:
    // Sets the left and right margins (both 0 before the call) that the drag keeps from the parent's
    // client edges.
    using LimitsCallback = std::function<void(int& leftMargin, int& rightMargin)>;

    static constexpr int kWidth = 7;

    // A splitter created as a child of the parent (hidden, empty, id 0); null when the parent is not a
    // window. The caller connects to Moved, positions the bar and shows it.
    static std::unique_ptr<CVerticalSplitter> Create(CWnd* parent, LimitsCallback limits);
    ~CVerticalSplitter() override;
    CVerticalSplitter(const CVerticalSplitter&) = delete;
    CVerticalSplitter& operator=(const CVerticalSplitter&) = delete;

    // Moves the bar to the point (the parent's client coordinates), kWidth wide and height high,
    // repainting.
    void SetPosition(POINT topLeft, int height);

    // The horizontal distance of a finished drag, positive to the right.
    boost::signals2::signal<void(int)> Moved;

protected:
    CVerticalSplitter(CWnd* parent, LimitsCallback limits);

    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The drag area in screen coordinates: the bar's top and bottom, the parent's client area less the
    // margins.
    RECT DragArea();

    LimitsCallback limits_;
};
