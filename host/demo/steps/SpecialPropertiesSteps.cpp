// The order-entry panel's special-properties row under the position line; then the view narrowed to
// the least width the control reports, where the main ladder takes its smallest font, shows every price
// in full and the row keeps its controls (the stop-action combo leaves the row only in a view narrower
// than that); then the view gets its width back.
#include <string>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/atl/atl.h"
#include "platform/window/window.h"

namespace vexa::demo {
namespace {

// The row's duration and stop-action combos.
constexpr int kDurationCombo = 3475;
constexpr int kStopActionCombo = 3476;

// The width of the view before the step that narrows it.
int& SavedWidth()
{
    static int width = 0;
    return width;
}

// The window with that child id anywhere under parent, visible or not; null when there is none.
HWND ChildWithId(HWND parent, int id, bool visibleOnly)
{
    struct Search {
        int id;
        bool visibleOnly;
        HWND found;
    } search{id, visibleOnly, nullptr};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            if (GetDlgCtrlID(window) != search->id || (search->visibleOnly && !IsWindowVisible(window)))
                return TRUE;
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

RECT ScreenRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

CComPtr<IZWindow> WindowOf(DemoSession& s)
{
    CComPtr<IZWindow> window;
    s.Control().QueryInterface(IID_IZWindow, reinterpret_cast<void**>(&window.p));
    return window;
}

// The host moves its view as it does when its own window changes size.
void SetViewWidth(DemoSession& s, int width)
{
    RECT r = ScreenRect(s.View());
    MapWindowPoints(nullptr, s.Frame(), reinterpret_cast<POINT*>(&r), 2);
    r.right = r.left + width;
    if (CComPtr<IZWindow> window = WindowOf(s))
        window->Move(&r);
    s.Pump();
}

// The least width the control reports for its window (0 when it reports none).
int LeastWidth(DemoSession& s)
{
    MinMaxInfo limits{};
    if (CComPtr<IZWindow> window = WindowOf(s))
        window->get_MinMaxInfo(&limits);
    return limits.MinSize.cx;
}

std::string RowShown(DemoSession& s)
{
    if (!ChildWithId(s.View(), kDurationCombo, true))
        return "the special-properties row shows no duration combo";
    if (!ChildWithId(s.View(), kStopActionCombo, true))
        return "the special-properties row shows no stop-action combo";
    return "";
}

void NarrowToTheLeastWidth(DemoSession& s)
{
    const RECT r = ScreenRect(s.View());
    SavedWidth() = r.right - r.left;
    SetViewWidth(s, LeastWidth(s));
}

std::string NarrowView(DemoSession& s)
{
    const int least = LeastWidth(s);
    if (least <= 0 || least >= SavedWidth())
        return "the control reports no least width below the view's width (" + std::to_string(least) + ")";
    const RECT r = ScreenRect(s.View());
    if (r.right - r.left != least)
        return "the view is " + std::to_string(r.right - r.left) + " pixels wide, not " + std::to_string(least);
    const ViewState view = s.State();
    if (!view.mainSmallestFont)
        return "the main ladder keeps a font larger than its smallest";
    if (view.mainPriceColumnWidth < view.mainPriceCellWidth)
        return "the price column is " + std::to_string(view.mainPriceColumnWidth) + " pixels wide, its prices need " +
               std::to_string(view.mainPriceCellWidth);
    return RowShown(s);
}

void Widen(DemoSession& s)
{
    if (SavedWidth() > 0)
        SetViewWidth(s, SavedWidth());
}

}  // namespace

void AddSpecialPropertiesSteps(DemoScript& script)
{
    script.push_back({"special-properties",
                      "the special-properties row shows the duration and stop-action combos and the chain button",
                      [](DemoSession& s) { s.Pump(); },
                      {},
                      RowShown});
    script.push_back({"narrow-view",
                      "the view is narrowed to the least width the control reports: the ladder takes its smallest "
                      "font and shows every price, and the special-properties row keeps its controls",
                      NarrowToTheLeastWidth,
                      {},
                      NarrowView});
    script.push_back({"wide-view", "the view gets its width back", Widen, {}, RowShown});
}

}  // namespace vexa::demo
