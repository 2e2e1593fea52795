// The window tree behind the handles, for the window facility and the drawing code built on it
// (window device contexts, surfaces, the desktop compositor). Everything else uses the calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle_table.h"
#include "platform/gdi/region.h"
#include "platform/window/messages.h"
#include "platform/window/styles.h"
#include "platform/window/window_class.h"

namespace platform {

// Painting bookkeeping of a window (paint.cpp): the update region in client coordinates.
struct UpdateState {
    Region region;
    bool erase = false;
    bool frame = false;
    bool internalPaint = false;
};

class WindowObject {
public:
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::wstring text;
    LONG_PTR id = 0;  // GWLP_ID (the control id of a child)
    LONG_PTR userData = 0;
    // The parent in the tree: a window, the desktop window (top-level windows) or the message root
    // (message-only windows). The owner of a top-level window is a top-level window or null.
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children;  // z-order, the top first
    // Both rectangles in the parent's client coordinates (screen coordinates for top-level windows).
    RECT windowRect{};
    RECT clientRect{};
    std::vector<BYTE> extraBytes;
    std::map<std::wstring, HANDLE> properties;
    bool redrawEnabled = true;  // WM_SETREDRAW
    int paintCount = 0;         // BeginPaint calls, for platform::PaintCount
    bool destroying = false;    // DestroyWindow has begun
    bool created = false;       // WM_NCCREATE has been answered
    UpdateState update;
    std::optional<Region> windowRegion;  // SetWindowRgn, in window coordinates
};

// The window table, the tree's roots and the tree walks every module shares.
class WindowSystem {
public:
    static WindowSystem& Get();

    WindowObject* Find(HWND hwnd) const;
    std::shared_ptr<WindowObject> FindShared(HWND hwnd) const;
    HWND Add(std::shared_ptr<WindowObject> window);
    void Remove(HWND hwnd);
    std::size_t WindowCount() const { return windows_.Size(); }

    HWND Desktop();
    HWND MessageRoot();
    bool IsRoot(HWND hwnd);
    bool IsTopLevel(const WindowObject& w) { return w.parent == Desktop(); }
    bool IsMessageOnly(const WindowObject& w);
    // A child window: WS_CHILD below a window (not a root).
    bool IsChildWindow(const WindowObject& w) { return (w.style & WS_CHILD) && !IsRoot(w.parent); }

    // Links a window into its parent's children after insertAfter (HWND_TOP, HWND_BOTTOM or a sibling);
    // among top-level windows the WS_EX_TOPMOST ones stay above the others.
    void Link(WindowObject& w, HWND insertAfter);
    void Unlink(WindowObject& w);

    // The screen position of a window's client-area origin, and its rectangles on the screen.
    POINT ClientOrigin(const WindowObject& w);
    RECT ScreenWindowRect(const WindowObject& w);
    RECT ScreenClientRect(const WindowObject& w);
    // Visible: WS_VISIBLE on the window and every ancestor up to the desktop (never message-only).
    bool IsVisible(const WindowObject& w);
    bool IsDescendant(HWND ancestor, HWND hwnd);
    // The top-level window (direct child of the desktop or the message root) that holds hwnd.
    HWND Root(HWND hwnd);

    // Every window of the tree below parent, parents before children, in z-order (top first).
    void ForEachDescendant(HWND parent, const std::function<void(WindowObject&)>& f);
    std::vector<HWND> AllWindows() const;

private:
    HWND MakeRoot(const wchar_t* className);

    HandleTable<HWND, WindowObject> windows_;
    HWND desktop_ = nullptr;
    HWND messageRoot_ = nullptr;
};

// Calls a window's procedure (the object stays alive during the call).
LRESULT CallWindow(const std::shared_ptr<WindowObject>& w, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
