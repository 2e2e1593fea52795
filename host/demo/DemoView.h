// The control's view as the demo host makes it inside its window, and the view's geometry that the
// steps press on.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/TestHost.h"
#include "host/demo/ViewState.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/core/handles.h"

// The view holds the shell, whose ladders are hidden to other modules.
#pragma GCC visibility push(hidden)

class ZGrid;

namespace vexa::demo {

class DemoView {
public:
    DemoView();
    ~DemoView();
    DemoView(const DemoView&) = delete;
    DemoView& operator=(const DemoView&) = delete;

    // Makes the control in the frame's client area over the host; the empty text on success.
    std::string Open(HWND frame, host::TestHost& host);
    IVexaControl& Control();
    HWND Window() const;
    // The main ladder's cell of the column at the price, on the screen.
    std::optional<RECT> MainCellRect(double price, EColumnType column);
    // The order icon's box inside that cell, on the screen.
    std::optional<RECT> MainCellIconRect(double price, EColumnType column);
    // What the view shows besides its cells.
    ViewState State();
    // Paints every window of the view that waits for it.
    void Paint();

private:
    std::optional<RECT> CellRect(double price, EColumnType column, void (ZGrid::*rect)(RECT&, int, int) const);

    struct Graph;
    std::unique_ptr<Graph> graph_;
};

}  // namespace vexa::demo

#pragma GCC visibility pop
