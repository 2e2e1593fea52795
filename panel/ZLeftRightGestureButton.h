// ZLeftRightGestureButton: a quantity button that also takes pen flicks. Once its window exists it
// sets up an ink collector on it; a flick to the left then acts as a left click on the button and a
// flick to the right as a right click. When any step of the set-up fails it stays a plain button.
#pragma once

#include <memory>

#include "controls/ZButton.h"
#include "panel/CGestureCollector.h"

// The gesture sink of one button: it reports the two flicks and turns each into the messages of a
// click, sent to the button window.
class CLeftRightGesturesEvents : public TabletPC::CGestureEvents {
public:
    using TabletPC::CGestureEvents::CGestureEvents;

    // SetGestureStatus of both flicks; the first failure, else success.
    HRESULT EnableGestures(IInkCollector* collector);
    // Left flick: BM_SETSTATE TRUE, WM_LBUTTONUP, BM_SETSTATE FALSE; right flick: the same with
    // WM_RBUTTONUP. Other ids do nothing.
    void OnGestureId(LONG id) override;
};

class ZLeftRightGestureButton : public ZButton {
public:
    // Not checkable, reporting right clicks, as the plain quantity buttons.
    ZLeftRightGestureButton();
    // The collector goes before the button window.
    ~ZLeftRightGestureButton() override;

    // The button's window, then the gesture set-up.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    // The collector first, then the window.
    void Destroy() override;
    bool HasGestures() const { return collector_ != nullptr; }

private:
    void SetUpGestures();

    std::shared_ptr<TabletPC::CGestureCollector> collector_;
};
