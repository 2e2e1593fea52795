// TabletPC::CGestureCollector: an ink collector watching one window for gestures, with the sink it
// raises them to. It is made by the gesture buttons once their window exists; a collector that could
// not be set up completely is released at once and the button stays a plain button.
#pragma once

#include <functional>
#include <memory>

#include "panel/InkCollectorEvents.h"

namespace TabletPC {

// The computer is a tablet (GetSystemMetrics(SM_TABLETPC) is not 0).
bool IsTabletPC();
// An ink collector can be created and answers IInkCollector (the test object is released at once).
bool IsInkCollectorAvailable();

class CGestureCollector {
public:
    explicit CGestureCollector(std::shared_ptr<CGestureEvents> events);
    // The collector is stopped (the sink disconnected, Enabled false) before sink and collector go.
    virtual ~CGestureCollector();
    CGestureCollector(const CGestureCollector&) = delete;
    CGestureCollector& operator=(const CGestureCollector&) = delete;

    // Makes the collector and sets it up for the sink's window: no redraw and no dynamic rendering,
    // ink and gestures collected, the gestures enabled (enableGestures), the sink connected, then
    // window, mouse pointer and Enabled. Stops at the first failure and answers it.
    HRESULT Start(const std::function<HRESULT(IInkCollector*)>& enableGestures);
    IInkCollector* GetInkCollector() const { return collector_.p; }

private:
    CComPtr<IInkCollector> collector_;
    std::shared_ptr<CGestureEvents> events_;
};

}  // namespace TabletPC
