// MultiMon: keeping windows on screen with one or more monitors: the monitors with their work areas,
// the primary one, whether a rectangle is visible enough, and moving or centring a rectangle into a
// work area.
#pragma once

#include <vector>

#include "platform/core/geometry.h"

namespace MultiMon {

struct TMonitor {
    bool primary = false;
    RECT monitorRect{};  // virtual-screen coordinates
    RECT workArea{};     // the monitor less task bars and docked bars

    // Keeps the rectangle's size and centres it in the work area (true) or the monitor rectangle.
    void CenterRect(RECT& rect, bool useWorkArea) const;
};

class TMonitorCollection {
public:
    TMonitorCollection() { Refresh(); }
    virtual ~TMonitorCollection() = default;

    // Enumerates the monitors again (a monitor whose information cannot be read is left out).
    void Refresh();
    unsigned GetCount() const { return static_cast<unsigned>(monitors_.size()); }
    // Throws std::out_of_range ("invalid vector<T> subscript") at or past the count.
    const TMonitor& GetMonitor(unsigned index) const;
    // -1 without monitors; 0 with one (whatever its flag); else the first flagged primary, or -1.
    int GetPrimaryIndex() const;
    // Whether the rectangle meets some work area in a part at least minimum.cx wide or minimum.cy high.
    bool IsRectVisible(const RECT& rect, const SIZE& minimum) const;
    // Moves a rectangle that is not wholly on the work areas into the work area it covers most (the
    // primary one when it covers none), cutting it to that area when larger.
    void FitRect(RECT& rect) const;

private:
    std::vector<TMonitor> monitors_;
};

// A window rectangle sure to be visible: the rectangle when a caption-sized part of it is on some work
// area, else centred on the primary work area; an empty one becomes four fifths of the full-screen
// area, centred.
RECT GetVisibleWindowRect(const RECT& rect);
// Moves a rectangle fully onto the screen (an empty one gets the default rectangle first).
void FitRectToScreen(RECT& rect);

}  // namespace MultiMon
