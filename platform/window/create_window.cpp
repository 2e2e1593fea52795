// Creation and destruction of windows.
#include <algorithm>

#include "platform/core/last_error.h"
#include "platform/window/desktop.h"
#include "platform/window/focus.h"
#include "platform/window/hooks.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace platform::internal {

// Sets the last error only on failure. The pointer is borrowed: code that sends messages and then
// reads the object holds FindShared's result instead, because a handler can destroy the window.
WindowObject* Window(HWND hwnd)
{
    WindowObject* w = WindowSystem::Get().Find(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

void SendParentNotify(const WindowObject& w, UINT event)
{
    // Both bits are compared, so a window with WS_CHILD and WS_POPUP together does not count as a
    // child here.
    if ((w.style & (WS_CHILD | WS_POPUP)) != WS_CHILD || (w.exStyle & WS_EX_NOPARENTNOTIFY))
        return;
    WindowSystem& ws = WindowSystem::Get();
    if (ws.IsRoot(w.parent) || !ws.Find(w.parent))
        return;
    // The id is cut to 16 bits: 0x12345 arrives as 0x2345 in the high word. The send is
    // synchronous, so the parent's handler can destroy w before it returns.
    SendMessageW(w.parent, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(w.id)),
                 reinterpret_cast<LPARAM>(w.handle));
}

}  // namespace platform::internal

namespace {

using platform::WindowObject;
using platform::WindowSystem;

// Where CW_USEDEFAULT puts an overlapped top-level window: the primary work area's corner, three
// quarters of its size. Other windows take 0 for it.
void ApplyDefaults(DWORD style, bool overlappedTopLevel, int& x, int& y, int& width, int& height)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // A default x decides y as well, whatever y the caller passed; a default y alone becomes 0.
    if (x == CW_USEDEFAULT) {
        x = overlappedTopLevel ? work.left : 0;
        y = overlappedTopLevel ? work.top : 0;
    }
    if (y == CW_USEDEFAULT)
        y = 0;
    if (width == CW_USEDEFAULT) {
        // A work area of 1280 x 984 gives 960 x 738. A default width replaces the height too.
        width = overlappedTopLevel ? (work.right - work.left) * 3 / 4 : 0;
        height = overlappedTopLevel ? (work.bottom - work.top) * 3 / 4 : 0;
    }
    if (height == CW_USEDEFAULT)
        height = 0;
    width = std::max(width, 0);
    height = std::max(height, 0);
}

// Removes a window whose creation failed before WM_CREATE: it gets WM_NCDESTROY only.
void DiscardWindow(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    auto w = ws.FindShared(hwnd);
    if (!w)
        return;
    // Set before the send, so a DestroyWindow call from the WM_NCDESTROY handler returns at once
    // instead of tearing the window down a second time.
    w->destroying = true;
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    ws.Unlink(*w);
    w->windowClass->windowCount--;
    ws.Remove(hwnd);
}

// WM_DESTROY to the window, then to its children (parents first).
void SendDestroyMessages(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    auto w = ws.FindShared(hwnd);
    if (!w)
        return;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    // Walks a copy, since a handler can destroy or create children; each handle is looked up again
    // for the same reason.
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
        WindowObject* c = ws.Find(child);
        if (c && !c->destroying) {
            // Marks the child first, so its own handler's DestroyWindow call returns at once and
            // the removal is left to FinishDestroy.
            c->destroying = true;
            SendDestroyMessages(child);
        }
    }
}

// WM_NCDESTROY to the children first, then to the window, which then leaves the table.
void FinishDestroy(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    auto w = ws.FindShared(hwnd);
    if (!w)
        return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children)
        FinishDestroy(child);
    platform::internal::ForgetInputWindow(hwnd);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    // Timers and queued messages go after the last message, so those its handler still sets or
    // posts are dropped too.
    platform::internal::ForgetWindowTimers(hwnd);
    platform::internal::ForgetQueuedMessages(hwnd);
    ws.Unlink(*w);
    w->properties.clear();
    w->windowClass->windowCount--;
    ws.Remove(hwnd);
}

}  // namespace

// Settles parent, owner and styles, enters the window in the table, then sends the creation
// messages. Each handler can destroy the window, so the handle is looked up again before a success
// is returned.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    WindowSystem& ws = WindowSystem::Get();
    auto windowClass = platform::FindWindowClass(className, instance);
    if (!windowClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    HWND treeParent = ws.Desktop();
    HWND owner = nullptr;
    if (parent == HWND_MESSAGE) {
        treeParent = ws.MessageRoot();
    } else if (style & WS_CHILD) {
        if (!parent) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        if (!ws.Find(parent)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        treeParent = parent;
    } else if (parent && !ws.IsRoot(parent)) {
        if (!ws.Find(parent)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // The owner is Root's answer for parent, not parent itself; a message-only one is dropped
        // and the window stays unowned.
        owner = ws.Root(parent);
        if (owner && ws.IsMessageOnly(*ws.Find(owner)))
            owner = nullptr;
    }
    const bool topLevel = treeParent == ws.Desktop() || treeParent == ws.MessageRoot();
    // A top-level window always clips its siblings; an overlapped one always has a caption.
    if (topLevel && !(style & WS_CHILD)) {
        style |= WS_CLIPSIBLINGS;
        if (!(style & WS_POPUP))
            style |= WS_CAPTION;
    }
    // The caller's WS_EX_WINDOWEDGE bit is overruled by the frame styles. WS_CAPTION contains
    // WS_DLGFRAME, so a captioned window gets the edge.
    if ((style & WS_DLGFRAME) || (style & WS_THICKFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        exStyle |= WS_EX_WINDOWEDGE;
    else
        exStyle &= ~WS_EX_WINDOWEDGE;
    ApplyDefaults(style, treeParent == ws.Desktop() && !(style & (WS_POPUP | WS_CHILD)), x, y, width, height);

    auto w = std::make_shared<WindowObject>();
    w->windowClass = windowClass;
    w->procedure = windowClass->procedure;
    w->instance = instance;
    w->style = style & ~WS_VISIBLE;  // shown after WM_CREATE
    w->exStyle = exStyle;
    w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menuOrId) : 0;
    w->parent = treeParent;
    w->owner = owner;
    w->windowRect = RECT{x, y, x + width, y + height};
    w->clientRect = w->windowRect;
    w->extraBytes.assign(static_cast<std::size_t>(windowClass->windowExtra), 0);
    // DiscardWindow and FinishDestroy each take this back by one; a new way out after this point
    // has to go through one of them.
    windowClass->windowCount++;
    const HWND hwnd = ws.Add(w);
    // New children go below their siblings, new top-level windows above theirs.
    ws.Link(*w, (style & WS_CHILD) && !topLevel ? HWND_BOTTOM : HWND_TOP);

    // Handlers see the adjusted style with WS_VISIBLE still in it, but the parent the caller
    // passed, not the tree parent.
    CREATESTRUCTW cs{param,      instance,  menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    if (platform::internal::CreationRefusedByHooks(hwnd, cs) || !ws.Find(hwnd)) {
        DiscardWindow(hwnd);
        return nullptr;
    }
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DiscardWindow(hwnd);
        return nullptr;
    }
    w->created = true;
    // With wParam FALSE the handler shrinks one rectangle in place, from window to client area.
    RECT client = w->windowRect;
    SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    w->clientRect = client;
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!ws.Find(hwnd))
        return nullptr;
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w->clientRect.left, w->clientRect.top));
    // Tests the requested style, because w->style was stored without WS_VISIBLE.
    if ((style & WS_VISIBLE) && ws.Find(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    if (!ws.Find(hwnd))
        return nullptr;
    platform::internal::SendParentNotify(*w, WM_CREATE);
    return ws.Find(hwnd) ? hwnd : nullptr;
}

HWND CreateWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                   HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return CreateWindowExW(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

BOOL DestroyWindow(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    auto w = ws.FindShared(hwnd);
    if (!w || ws.IsRoot(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A nested call from a handler succeeds without repeating the work.
    if (w->destroying)
        return TRUE;
    w->destroying = true;
    const bool child = ws.IsChildWindow(*w);
    if (child)
        platform::internal::SendParentNotify(*w, WM_DESTROY);
    if (w->style & WS_VISIBLE) {
        if (child)
            ShowWindow(hwnd, SW_HIDE);
        else
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    // A handler can still remove this window by destroying its parent, because FinishDestroy takes
    // children whatever their destroying flag.
    if (!ws.Find(hwnd))
        return TRUE;
    // Owned windows go first.
    const std::vector<HWND> topLevel = ws.Find(ws.Desktop())->children;
    // Owned windows are looked for among the desktop's children only, in a copy, since each
    // DestroyWindow changes that list.
    for (HWND other : topLevel) {
        const WindowObject* o = ws.Find(other);
        if (o && o->owner == hwnd && !o->destroying)
            DestroyWindow(other);
    }
    if (GetActiveWindow() == hwnd)
        platform::internal::ActivateOtherWindow(hwnd);
    // Two passes: WM_DESTROY goes down the tree while the handles still work, then FinishDestroy
    // removes it from the leaves up.
    SendDestroyMessages(hwnd);
    FinishDestroy(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return WindowSystem::Get().Find(hwnd) != nullptr; }
