// The desktop: a virtual screen of one or more monitors with their work areas, the system metrics and
// the system parameters the control reads. Tests configure them through platform::DesktopSettings;
// the defaults are one primary 1280 x 1024 monitor whose work area leaves a 40-pixel task bar at the
// bottom, and the metrics of the classic look at 96 dpi.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/window/messages.h"

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};
using LPMONITORINFO = MONITORINFO*;
constexpr int CCHDEVICENAME = 32;
struct MONITORINFOEXW : MONITORINFO {
    WCHAR szDevice[CCHDEVICENAME];
};

constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;
constexpr DWORD MONITOR_DEFAULTTONULL = 0x00000000;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x00000001;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x00000002;

HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
// cbSize must be sizeof(MONITORINFO) or sizeof(MONITORINFOEXW).
BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info);
using MONITORENUMPROC = BOOL(CALLBACK*)(HMONITOR, HDC, LPRECT, LPARAM);
// Calls proc for every monitor (in the order the settings list them) that meets the clip rectangle
// (virtual-screen coordinates), with the monitor rectangle cut to it, until proc answers FALSE. The DC
// is the screen DC or null.
BOOL EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXFIXEDFRAME = 7;
constexpr int SM_CYFIXEDFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXSIZEFRAME = 32;
constexpr int SM_CYSIZEFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXMAXTRACK = 59;
constexpr int SM_CYMAXTRACK = 60;
constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;
constexpr int SM_TABLETPC = 86;

// The metrics above; 0 for any other index. The screen, full-screen, virtual-screen, maximum-track and
// monitor-count values follow the monitors.
int GetSystemMetrics(int index);

struct NONCLIENTMETRICSW {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
constexpr UINT SPI_GETICONTITLELOGFONT = 0x001F;
constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr UINT SPI_GETFONTSMOOTHING = 0x004A;
constexpr UINT SPI_SETFONTSMOOTHING = 0x004B;
constexpr UINT SPI_GETMOUSEHOVERWIDTH = 0x0062;
constexpr UINT SPI_GETMOUSEHOVERHEIGHT = 0x0064;
constexpr UINT SPI_GETMOUSEHOVERTIME = 0x0066;
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
constexpr UINT SPIF_SENDCHANGE = 0x0002;

// SPI_GETWORKAREA (RECT: the primary work area), SPI_GETMOUSEHOVERWIDTH/HEIGHT/TIME and
// SPI_GETWHEELSCROLLLINES (UINT), SPI_GETFONTSMOOTHING (BOOL), SPI_SETFONTSMOOTHING (uiParam),
// SPI_GETNONCLIENTMETRICS (cbSize the whole record, or without iPaddedBorderWidth as older callers
// pass it) and SPI_GETICONTITLELOGFONT (LOGFONTW). The fonts are the classic 8-point "Tahoma" (bold for
// captions). Font smoothing is a setting of this process only: no user's desktop is changed. Other
// actions fail.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, LPVOID pvParam, UINT winIni);

namespace platform {

struct MonitorSettings {
    RECT monitor{};
    RECT work{};
    bool primary = false;
    bool readable = true;  // false: GetMonitorInfo fails for it
};

// The classic 8-point "Tahoma" at 96 dpi of the given weight.
LOGFONTW ClassicUiFont(LONG weight);

struct DesktopSettings {
    std::vector<MonitorSettings> monitors;
    std::map<int, int> metrics;  // GetSystemMetrics values that replace the defaults
    UINT doubleClickTime = 500;
    UINT hoverTime = 400;
    UINT hoverWidth = 4;
    UINT hoverHeight = 4;
    UINT wheelScrollLines = 3;
    bool fontSmoothing = true;
    LOGFONTW menuFont = ClassicUiFont(FW_NORMAL);  // the menu, status and message font
    LOGFONTW captionFont = ClassicUiFont(FW_BOLD);
    LOGFONTW iconTitleFont = ClassicUiFont(FW_NORMAL);
    // SystemParametersInfoW actions that fail, so that tests reach their callers' fallbacks.
    std::set<UINT> failingActions;
    // Whether GetProcAddress finds the layered-window functions of USER32.DLL.
    bool layeredWindowFunctions = true;

    // One primary monitor of the given size with a 40-pixel task bar at the bottom.
    static DesktopSettings SingleMonitor(int width = 1280, int height = 1024);
};

const DesktopSettings& Desktop();
void SetDesktop(const DesktopSettings& settings);
// The bounding rectangle of all monitors.
RECT VirtualScreen();

// A fresh desktop for a test: the given settings, no windows, an empty queue, no timers, no menus,
// buttons and keys up, the cursor at (0, 0). On destruction every window left is destroyed and the
// previous settings come back.
class ScopedDesktop {
public:
    explicit ScopedDesktop(const DesktopSettings& settings = DesktopSettings::SingleMonitor());
    ~ScopedDesktop();
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

private:
    DesktopSettings previous_;
};

}  // namespace platform
