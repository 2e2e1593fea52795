// The order-entry panel's special-properties row: the row under the position line, then the view made
// narrower, so that the stop-action combo and the chain button move into the popup that the extension
// button opens; Escape closes the popup and the view gets its width back.
#include <string>

#include "host/demo/DemoSession.h"
#include "host/demo/DemoSteps.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/atl/atl.h"
#include "platform/window/window.h"

namespace vexa::demo {
namespace {

// The row's duration and stop-action combos; its buttons carry the common id.
constexpr int kDurationCombo = 3475;
constexpr int kStopActionCombo = 3476;
constexpr int kButtonId = 65535;
// Narrow enough that only the duration combo stays in the row's line.
constexpr int kNarrowWidth = 250;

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

// The extension button: the rightmost visible button on the duration combo's line.
HWND ExtensionButton(DemoSession& s)
{
    const HWND combo = ChildWithId(s.View(), kDurationCombo, true);
    if (!combo)
        return nullptr;
    const HWND panel = GetParent(combo);
    const RECT line = ScreenRect(combo);
    HWND rightmost = nullptr;
    LONG right = line.right;
    for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) != kButtonId || !IsWindowVisible(child))
            continue;
        const RECT r = ScreenRect(child);
        if (r.top < line.bottom && r.bottom > line.top && r.right > right) {
            right = r.right;
            rightmost = child;
        }
    }
    return rightmost;
}

// The top-level window that holds the stop-action combo while the popup is open; null otherwise.
HWND OpenPopup(DemoSession& s)
{
    const HWND combo = ChildWithId(s.View(), kStopActionCombo, false);
    if (combo)
        return nullptr;  // still in the row
    for (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD); top; top = GetWindow(top, GW_HWNDNEXT))
        if (top != s.Frame() && IsWindowVisible(top) && ChildWithId(top, kStopActionCombo, true))
            return top;
    return nullptr;
}

// The host moves its view as it does when its own window changes size.
void SetViewWidth(DemoSession& s, int width)
{
    RECT r = ScreenRect(s.View());
    MapWindowPoints(nullptr, s.Frame(), reinterpret_cast<POINT*>(&r), 2);
    r.right = r.left + width;
    CComPtr<IZWindow> window;
    if (SUCCEEDED(s.Control().QueryInterface(IID_IZWindow, reinterpret_cast<void**>(&window.p))))
        window->Move(&r);
    s.Pump();
}

std::string RowShown(DemoSession& s)
{
    if (!ChildWithId(s.View(), kDurationCombo, true))
        return "the special-properties row shows no duration combo";
    if (!ChildWithId(s.View(), kStopActionCombo, true))
        return "the special-properties row shows no stop-action combo";
    return "";
}

void NarrowAndOpenThePopup(DemoSession& s)
{
    const RECT r = ScreenRect(s.View());
    SavedWidth() = r.right - r.left;
    SetViewWidth(s, kNarrowWidth);
    const HWND extension = ExtensionButton(s);
    if (!extension)
        return;
    const RECT button = ScreenRect(extension);
    s.Click(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
}

std::string PopupOpen(DemoSession& s)
{
    const HWND popup = OpenPopup(s);
    if (!popup)
        return "the extension button opened no popup with the stop-action combo";
    const HWND extension = ExtensionButton(s);
    if (!extension || ScreenRect(popup).top != ScreenRect(extension).bottom)
        return "the popup does not hang from the extension button";
    return "";
}

void CloseThePopupAndWiden(DemoSession& s)
{
    s.Key(VK_ESCAPE);
    if (SavedWidth() > 0)
        SetViewWidth(s, SavedWidth());
}

std::string PopupClosed(DemoSession& s)
{
    if (OpenPopup(s))
        return "the popup is still open after Escape";
    return RowShown(s);
}

}  // namespace

void AddSpecialPropertiesSteps(DemoScript& script)
{
    script.push_back({"special-properties",
                      "the special-properties row shows the duration and stop-action combos and the chain button",
                      [](DemoSession& s) { s.Pump(); },
                      {},
                      RowShown});
    script.push_back({"special-properties-popup",
                      "the view is made narrower; the extension button opens the popup with what left the row",
                      NarrowAndOpenThePopup,
                      {},
                      PopupOpen});
    script.push_back({"special-properties-closed",
                      "Escape closes the popup, and the view gets its width back",
                      CloseThePopupAndWiden,
                      {},
                      PopupClosed});
}

}  // namespace vexa::demo
