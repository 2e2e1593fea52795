/*
 * Keeps one process-wide desktop state and answers the monitor, metric and system-parameter
 * queries from it. The state pairs the settings with one handle per monitor, matched by index, so
 * a lookup finds a monitor and returns the handle at the same place. SetDesktop replaces the
 * settings and then renews the handles and moves the desktop window, which keeps the three in
 * step. Metrics take an override from the settings before the built-in value, and the non-client
 * metrics draw on those answers. ScopedDesktop swaps the settings for its lifetime and clears
 * windows and input at both ends.
 */
#include "platform/window/desktop.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/core/handle_table.h"
#include "platform/core/last_error.h"
#include "platform/core/winerror.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace {

struct DesktopState {
    DesktopSettings settings = DesktopSettings::SingleMonitor();
    std::vector<HMONITOR> handles;  // one per monitor of the settings
};

// New handles are allocated even for unchanged monitors, so a handle kept from before is not
// carried over. The state comes as a parameter because State calls this while its static is still
// being initialised; calling State from here would re-enter that initialisation.
void MakeHandles(DesktopState& s)
{
    for (HMONITOR h : s.handles)
        ReleaseHandleValue(HandleValue(h));
    s.handles.clear();
    for (std::size_t i = 0; i < s.settings.monitors.size(); ++i)
        s.handles.push_back(HandleFromValue<HMONITOR>(AllocateHandleValue()));
}

DesktopState& State()
{
    static DesktopState state = [] {
        DesktopState s;
        MakeHandles(s);
        return s;
    }();
    return state;
}

int IndexOf(HMONITOR monitor)
{
    const auto& handles = State().handles;
    auto it = std::find(handles.begin(), handles.end(), monitor);
    return it == handles.end() ? -1 : static_cast<int>(it - handles.begin());
}

// The first monitor marked primary wins; with none marked, monitor 0 stands in, and -1 means no
// monitors at all.
int PrimaryIndex()
{
    const auto& monitors = State().settings.monitors;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].primary)
            return static_cast<int>(i);
    return monitors.empty() ? -1 : 0;
}

const MonitorSettings* Primary()
{
    const int i = PrimaryIndex();
    return i < 0 ? nullptr : &State().settings.monitors[static_cast<std::size_t>(i)];
}

long long DistanceSquared(const RECT& r, POINT pt)
{
    // Right and bottom edges lie outside the rectangle, hence the + 1: for 0 to 1280, x = 1280 and
    // x = -1 are both 1 away. The squares need 64 bits, as 70000 squared exceeds a 32-bit int.
    const long long dx = pt.x < r.left ? r.left - pt.x : (pt.x >= r.right ? pt.x - r.right + 1 : 0);
    const long long dy = pt.y < r.top ? r.top - pt.y : (pt.y >= r.bottom ? pt.y - r.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

HMONITOR Fallback(DWORD flags, POINT near)
{
    const auto& monitors = State().settings.monitors;
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        const int i = PrimaryIndex();
        return i < 0 ? nullptr : State().handles[static_cast<std::size_t>(i)];
    }
    if (flags == MONITOR_DEFAULTTONEAREST) {
        int best = -1;
        long long bestDistance = 0;
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            const long long d = DistanceSquared(monitors[i].monitor, near);
            if (best < 0 || d < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
        return best < 0 ? nullptr : State().handles[static_cast<std::size_t>(best)];
    }
    return nullptr;
}

int DefaultMetric(int index)
{
    const MonitorSettings* primary = Primary();
    const RECT screen = primary ? primary->monitor : RECT{};
    const RECT work = primary ? primary->work : RECT{};
    const RECT virtualScreen = VirtualScreen();
    switch (index) {
    case SM_CXSCREEN:
        return platform::RectWidth(screen);
    case SM_CYSCREEN:
        return platform::RectHeight(screen);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
        return 17;
    case SM_CYCAPTION:
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXFULLSCREEN:
        return platform::RectWidth(work);
    case SM_CYFULLSCREEN:
        // Goes through GetSystemMetrics so that an overridden caption height counts; by default
        // 984 - 19 = 965.
        return platform::RectHeight(work) - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXMAXTRACK:
        return platform::RectWidth(virtualScreen) + 2 * (GetSystemMetrics(SM_CXFRAME) + 2);
    case SM_CYMAXTRACK:
        return platform::RectHeight(virtualScreen) + 2 * (GetSystemMetrics(SM_CYFRAME) + 2);
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_XVIRTUALSCREEN:
        return virtualScreen.left;
    case SM_YVIRTUALSCREEN:
        return virtualScreen.top;
    case SM_CXVIRTUALSCREEN:
        return platform::RectWidth(virtualScreen);
    case SM_CYVIRTUALSCREEN:
        return platform::RectHeight(virtualScreen);
    case SM_CMONITORS:
        return static_cast<int>(State().settings.monitors.size());
    case SM_TABLETPC:
    default:
        return 0;
    }
}

// Copies sizeof(T) bytes, so T must be the type the caller's buffer has for that action; a null
// buffer fails without setting the last error.
template <typename T>
BOOL Answer(LPVOID out, T value)
{
    if (!out)
        return FALSE;
    std::memcpy(out, &value, sizeof(T));
    return TRUE;
}

}  // namespace

LOGFONTW ClassicUiFont(LONG weight)
{
    LOGFONTW f{};
    f.lfHeight = -11;  // 8 points at 96 dpi
    f.lfWeight = weight;
    f.lfCharSet = DEFAULT_CHARSET;
    const wchar_t face[] = L"Tahoma";
    std::wmemcpy(f.lfFaceName, face, sizeof(face) / sizeof(wchar_t));
    return f;
}

DesktopSettings DesktopSettings::SingleMonitor(int width, int height)
{
    DesktopSettings s;
    s.monitors.push_back(MonitorSettings{RECT{0, 0, width, height}, RECT{0, 0, width, height - 40}, true, true});
    return s;
}

const DesktopSettings& Desktop() { return State().settings; }

// The order matters: handles are made from the new monitor list, and the desktop window is placed
// on the new primary monitor. Other windows keep their positions and get no message.
void SetDesktop(const DesktopSettings& settings)
{
    State().settings = settings;
    MakeHandles(State());
    WindowSystem& ws = WindowSystem::Get();
    internal::PlaceDesktopWindow(*ws.Find(ws.Desktop()));
}

RECT VirtualScreen()
{
    RECT bounds{};
    // UnionRect ignores an empty rectangle, so the empty start adds nothing: a single monitor
    // starting at x = 100 gives left 100, not 0.
    for (const MonitorSettings& m : State().settings.monitors)
        UnionRect(&bounds, &bounds, &m.monitor);
    return bounds;
}

namespace internal {

void PlaceDesktopWindow(WindowObject& desktop)
{
    const MonitorSettings* primary = Primary();
    desktop.windowRect = desktop.clientRect = primary ? primary->monitor : RECT{};
}

}  // namespace internal

namespace {

// Destroys every window but the roots, and forgets the queue, the timers, the input state and menus.
void ResetWindowSystem()
{
    WindowSystem& ws = WindowSystem::Get();
    for (HWND root : {ws.Desktop(), ws.MessageRoot()}) {
        // WM_DESTROY handlers may create new windows, so the list is emptied in rounds; the limit
        // of 100 ends the loop if they keep doing so.
        for (int round = 0; round < 100 && !ws.Find(root)->children.empty(); ++round) {
            const std::vector<HWND> windows = ws.Find(root)->children;
            for (HWND h : windows)
                DestroyWindow(h);
        }
    }
    // After the windows, so that messages and timers left by their handlers go as well.
    internal::ResetQueue();
    internal::ResetTimers();
    internal::ResetInput();
    internal::ResetMenus();
}

}  // namespace

// previous_ is a copy made before SetDesktop overwrites the settings that Desktop refers to.
ScopedDesktop::ScopedDesktop(const DesktopSettings& settings) : previous_(Desktop())
{
    SetDesktop(settings);
    ResetWindowSystem();
}

ScopedDesktop::~ScopedDesktop()
{
    // The reverse order of the constructor: the remaining windows are destroyed under the
    // temporary settings before the previous ones return.
    ResetWindowSystem();
    SetDesktop(previous_);
}

}  // namespace platform

using platform::MonitorSettings;

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    const auto& monitors = platform::State().settings.monitors;
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (PtInRect(&monitors[i].monitor, point))
            return platform::State().handles[i];
    return platform::Fallback(flags, point);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags)
{
    if (!rect)
        return nullptr;
    // An empty rectangle overlaps nothing, so its top-left corner is looked up as a point.
    if (IsRectEmpty(rect))
        return MonitorFromPoint(POINT{rect->left, rect->top}, flags);
    const auto& monitors = platform::State().settings.monitors;
    int best = -1;
    long long bestArea = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        RECT common;
        // The largest shared area wins, the earlier monitor on a tie. A rectangle from x = 1180 to
        // 1480 across a border at 1280 shares 100 and 200 columns, so the right monitor is chosen.
        if (IntersectRect(&common, rect, &monitors[i].monitor) && platform::RectArea(common) > bestArea) {
            best = static_cast<int>(i);
            bestArea = platform::RectArea(common);
        }
    }
    if (best >= 0)
        return platform::State().handles[static_cast<std::size_t>(best)];
    // Distance is measured from the rectangle's centre, not from its nearest edge.
    const POINT centre{rect->left + (rect->right - rect->left) / 2, rect->top + (rect->bottom - rect->top) / 2};
    return platform::Fallback(flags, centre);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT r{};
    // Without a window there is no place to be near to, so nearest is turned into primary.
    if (!GetWindowRect(hwnd, &r))
        return platform::Fallback(flags == MONITOR_DEFAULTTONEAREST ? MONITOR_DEFAULTTOPRIMARY : flags, POINT{0, 0});
    return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info)
{
    const int i = platform::IndexOf(monitor);
    if (i < 0 || !info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW)))
        return FALSE;
    const MonitorSettings& m = platform::State().settings.monitors[static_cast<std::size_t>(i)];
    if (!m.readable)
        return FALSE;
    info->rcMonitor = m.monitor;
    info->rcWork = m.work;
    info->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
    // cbSize is what tells that the caller's record has room for the name, so the downcast waits
    // for this test.
    if (info->cbSize == sizeof(MONITORINFOEXW)) {
        const std::wstring device = L"\\\\.\\DISPLAY" + std::to_wstring(i + 1);
        auto* ex = static_cast<MONITORINFOEXW*>(info);
        std::wmemset(ex->szDevice, 0, CCHDEVICENAME);
        // At most 31 characters are copied, so the zero fill leaves a terminator. Names count from
        // 1: index 0 is DISPLAY1.
        std::wmemcpy(ex->szDevice, device.c_str(), std::min<std::size_t>(device.size(), CCHDEVICENAME - 1));
    }
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC proc, LPARAM data)
{
    if (!proc)
        return FALSE;
    // Copies, so the loop stays valid if proc changes the desktop.
    const auto monitors = platform::State().settings.monitors;
    const auto handles = platform::State().handles;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        RECT r = monitors[i].monitor;
        if (clip && !IntersectRect(&r, &r, clip))
            continue;
        if (!proc(handles[i], nullptr, &r, data))
            return FALSE;
    }
    return TRUE;
}

int GetSystemMetrics(int index)
{
    const auto& overrides = platform::State().settings.metrics;
    // Overrides are looked up first and can also give a value to an index DefaultMetric does not
    // know.
    auto it = overrides.find(index);
    return it != overrides.end() ? it->second : platform::DefaultMetric(index);
}

BOOL SystemParametersInfoW(UINT action, UINT uiParam, LPVOID pvParam, UINT)
{
    platform::DesktopSettings& s = platform::State().settings;
    // Comes first, so a listed action fails whatever its arguments, without a last error or any
    // change.
    if (s.failingActions.count(action))
        return FALSE;
    switch (action) {
    case SPI_GETWORKAREA: {
        const MonitorSettings* primary = platform::Primary();
        return platform::Answer(pvParam, primary ? primary->work : RECT{});
    }
    case SPI_GETMOUSEHOVERWIDTH:
        return platform::Answer(pvParam, s.hoverWidth);
    case SPI_GETMOUSEHOVERHEIGHT:
        return platform::Answer(pvParam, s.hoverHeight);
    case SPI_GETMOUSEHOVERTIME:
        return platform::Answer(pvParam, s.hoverTime);
    case SPI_GETWHEELSCROLLLINES:
        return platform::Answer(pvParam, s.wheelScrollLines);
    case SPI_GETFONTSMOOTHING:
        return platform::Answer(pvParam, static_cast<BOOL>(s.fontSmoothing ? TRUE : FALSE));
    case SPI_SETFONTSMOOTHING:
        s.fontSmoothing = uiParam != 0;
        return TRUE;
    case SPI_GETICONTITLELOGFONT:
        return platform::Answer(pvParam, s.iconTitleFont);
    case SPI_GETNONCLIENTMETRICS: {
        auto* ncm = static_cast<NONCLIENTMETRICSW*>(pvParam);
        constexpr UINT kOlderSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
        if (!ncm || (ncm->cbSize != sizeof(NONCLIENTMETRICSW) && ncm->cbSize != kOlderSize)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        const UINT size = ncm->cbSize;
        NONCLIENTMETRICSW m{};
        m.cbSize = size;
        m.iBorderWidth = 1;
        // Read through GetSystemMetrics, so overrides show here too; the caption, for one, comes
        // out as 19 - 1 = 18.
        m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        m.iCaptionWidth = m.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
        m.lfCaptionFont = m.lfSmCaptionFont = s.captionFont;
        m.iSmCaptionWidth = 12;
        m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION) - 1;
        m.iMenuWidth = m.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
        m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = s.menuFont;
        // Only the caller's size is copied, so a record without iPaddedBorderWidth is not written
        // past its end.
        std::memcpy(ncm, &m, size);
        return TRUE;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
}
