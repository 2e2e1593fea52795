/*
 * Brings rectangles back onto the monitors' work areas. GetVisibleWindowRect leaves a rectangle
 * alone if enough of it shows and otherwise centres it at its own size, while FitRectToScreen
 * shifts it and, if need be, cuts it to fit. Both normalise the rectangle first and replace an
 * empty one by a default, and both enumerate the monitors anew on each call, except on Windows NT
 * before version 5.
 */
#include "tools/MultiMon.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/version.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

namespace MultiMon {
namespace {

static_assert(sizeof(MONITORINFO) == 40, "the monitor information record is read with size 40");

void Centre(RECT& rect, const RECT& area)
{
    // The size is read before any edge is changed. A rectangle larger than the area gets a
    // negative offset and sticks out on both sides.
    const int w = platform::RectWidth(rect);
    const int h = platform::RectHeight(rect);
    rect.left = area.left + (platform::RectWidth(area) - w) / 2;
    rect.top = area.top + (platform::RectHeight(area) - h) / 2;
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
}

// Four fifths of the full-screen area, centred in it.
RECT DefaultRect()
{
    const int cx = GetSystemMetrics(SM_CXFULLSCREEN);
    const int cy = GetSystemMetrics(SM_CYFULLSCREEN);
    // With 1920 pixels across, the width is 7680 / 5 = 1536 and the left edge (1920 - 1536) / 2 =
    // 192.
    RECT r{0, 0, 4 * cx / 5, 4 * cy / 5};
    Centre(r, RECT{0, 0, cx, cy});
    return r;
}

bool BeforeNt5()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    // A failed version query counts as a newer system, so the callers take the monitor road.
    return GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion < 5;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize is set beforehand.
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        auto* list = reinterpret_cast<std::vector<TMonitor>*>(data);
        list->push_back(TMonitor{(info.dwFlags & MONITORINFOF_PRIMARY) != 0, info.rcMonitor, info.rcWork});
    }
    return TRUE;  // always on to the end
}

// Moves the span [low, high) back into [min, max) at the end where it sticks out (the low end first),
// cut to fit.
void ClampSpan(LONG& low, LONG& high, LONG min, LONG max)
{
    // In [0, 1000) the span [-50, 250) becomes [0, 300), [900, 1200) becomes [700, 1000), and
    // [100, 1300), which is too long, becomes [0, 1000).
    const LONG length = high - low;
    if (low < min) {
        low = min;
        high = std::min<LONG>(min + length, max);
    } else if (high > max) {
        high = max;
        low = std::max<LONG>(max - length, min);
    }
}

void ClampInto(RECT& rect, const RECT& area)
{
    ClampSpan(rect.left, rect.right, area.left, area.right);
    ClampSpan(rect.top, rect.bottom, area.top, area.bottom);
}

// The old single-monitor road: into the desktop window's rectangle, with 0 as the left and top bound.
void ClampToDesktop(RECT& r)
{
    RECT d{};
    GetWindowRect(GetDesktopWindow(), &d);
    ClampInto(r, RECT{0, 0, d.right, d.bottom});
}

}  // namespace

void TMonitor::CenterRect(RECT& rect, bool useWorkArea) const { Centre(rect, useWorkArea ? workArea : monitorRect); }

void TMonitorCollection::Refresh()
{
    std::vector<TMonitor> list;
    const HDC screen = GetDC(nullptr);
    EnumDisplayMonitors(screen, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&list));
    if (screen)
        ReleaseDC(nullptr, screen);
    monitors_ = std::move(list);
}

const TMonitor& TMonitorCollection::GetMonitor(unsigned index) const
{
    if (index >= monitors_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    // The reference lasts only until the next Refresh, which replaces the list.
    return monitors_[index];
}

int TMonitorCollection::GetPrimaryIndex() const
{
    if (monitors_.empty())
        return -1;
    if (monitors_.size() == 1)
        return 0;
    for (std::size_t i = 0; i < monitors_.size(); ++i)
        if (monitors_[i].primary)
            return static_cast<int>(i);
    return -1;
}

bool TMonitorCollection::IsRectVisible(const RECT& rect, const SIZE& minimum) const
{
    for (const TMonitor& m : monitors_) {
        RECT common;
        // One direction is enough: with a minimum of 23 each way, a visible strip 200 wide and 5
        // high passes.
        if (IntersectRect(&common, &rect, &m.workArea) &&
            (platform::RectWidth(common) >= minimum.cx || platform::RectHeight(common) >= minimum.cy))
            return true;
    }
    return false;
}

void TMonitorCollection::FitRect(RECT& rect) const
{
    const long long total = platform::RectArea(rect);
    int candidate = GetPrimaryIndex();
    long long covered = 0;
    long long best = 0;
    for (std::size_t i = 0; i < monitors_.size() && covered < total; ++i) {
        RECT common;
        if (!IntersectRect(&common, &rect, &monitors_[i].workArea))
            continue;
        // Parts add up across monitors, so a rectangle spanning two work areas without a gap stays
        // put. Of 1000 x 100 with 700 columns on the first monitor and 200 on the second, 90000 of
        // 100000 is covered and the first is chosen; on a tie the earlier one stays.
        covered += platform::RectArea(common);
        if (platform::RectArea(common) > best) {
            best = platform::RectArea(common);
            candidate = static_cast<int>(i);
        }
    }
    if (covered >= total || candidate < 0 || candidate >= static_cast<int>(monitors_.size()))
        return;
    ClampInto(rect, monitors_[static_cast<std::size_t>(candidate)].workArea);
}

RECT GetVisibleWindowRect(const RECT& rect)
{
    RECT r = platform::NormalisedRect(rect);
    if (IsRectEmpty(&r))
        return DefaultRect();
    if (BeforeNt5())
        return r;
    const TMonitorCollection monitors;
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    if (monitors.IsRectVisible(r, SIZE{caption, caption}))
        return r;
    const int primary = monitors.GetPrimaryIndex();
    if (primary >= 0 && primary < static_cast<int>(monitors.GetCount()))
        monitors.GetMonitor(static_cast<unsigned>(primary)).CenterRect(r, true);
    return r;
}

void FitRectToScreen(RECT& rect)
{
    rect = platform::NormalisedRect(rect);
    if (IsRectEmpty(&rect))
        rect = DefaultRect();
    if (BeforeNt5()) {
        ClampToDesktop(rect);
        return;
    }
    TMonitorCollection().FitRect(rect);
}

}  // namespace MultiMon
