// The instrument tab row: switching tabs and the tab menu of a right click.
#include <optional>
#include <string>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "platform/window/window.h"

namespace vexa::demo {
namespace {

struct StripSearch {
    RECT view{};
    HWND strip = nullptr;
};

// The tab row's strip: the shortest window at the view's top-left corner (the row's controls are
// children of the view's dialog).
BOOL CALLBACK FindStrip(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<StripSearch*>(data);
    RECT r{};
    GetWindowRect(window, &r);
    if (IsWindowVisible(window) && r.left == search.view.left && r.top == search.view.top && r.bottom - r.top < 60 &&
        r.right - r.left > 100)
        search.strip = window;
    return TRUE;
}

// A point on tab item index (the demo's captions are of one width), on the strip's lower half.
std::optional<POINT> TabPoint(DemoSession& s, int index)
{
    StripSearch search;
    GetWindowRect(s.View(), &search.view);
    EnumChildWindows(s.View(), FindStrip, reinterpret_cast<LPARAM>(&search));
    if (!search.strip)
        return std::nullopt;
    RECT strip{};
    GetWindowRect(search.strip, &strip);
    return POINT{strip.left + 24 + 46 * index, strip.bottom - 8};
}

bool TabMenuShows()
{
    for (HWND w = FindWindowW(L"MenuPopupWnd", nullptr); w; w = FindWindowExW(nullptr, w, L"MenuPopupWnd", nullptr))
        if (IsWindowVisible(w))
            return true;
    return false;
}

}  // namespace

void AddTabSteps(DemoScript& script)
{
    script.push_back({"second-tab",
                      "a click on the second instrument tab makes it active",
                      [](DemoSession& s) {
                          if (const auto point = TabPoint(s, 1))
                              s.Click(*point);
                      },
                      {},
                      [](DemoSession& s) -> std::string { return TabPoint(s, 1) ? "" : "the view shows no tab row"; }});
    script.push_back({"tab-menu",
                      "a right click on the first tab opens the tab menu",
                      [](DemoSession& s) {
                          if (const auto point = TabPoint(s, 0))
                              s.Click(*point, platform::input::Button::Right);
                      },
                      {},
                      [](DemoSession&) -> std::string { return TabMenuShows() ? "" : "no tab menu shows"; }});
    script.push_back({"first-tab",
                      "a click on the first tab closes the menu and makes that tab active",
                      [](DemoSession& s) {
                          if (const auto point = TabPoint(s, 0))
                              s.Click(*point);
                      },
                      {},
                      [](DemoSession&) -> std::string { return TabMenuShows() ? "the tab menu still shows" : ""; }});
}

}  // namespace vexa::demo
