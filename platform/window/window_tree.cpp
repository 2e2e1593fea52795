// The window tree: parents, owners, siblings, ids and searches.
#include <algorithm>

#include "platform/core/last_error.h"
#include "platform/core/process.h"
#include "platform/core/winerror.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace {

using platform::WindowObject;
using platform::WindowSystem;
namespace internal = platform::internal;

// Compares with the stored text, case-sensitively and without sending WM_GETTEXT, so a search runs
// no window procedure. A null name matches every window.
bool TextMatches(HWND hwnd, LPCWSTR windowName)
{
    if (!windowName)
        return true;
    const WindowObject* w = WindowSystem::Get().Find(hwnd);
    return w && w->text == windowName;
}

bool ClassMatches(const WindowObject& w, LPCWSTR className)
{
    if (!className)
        return true;
    // An atom comes packed in the pointer itself, so it must be recognised before className is
    // read as a string.
    if (platform::IsAtomArgument(className))
        return w.windowClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className));
    return platform::SameClassName(w.windowClass->name, className);
}

}  // namespace

HWND GetDesktopWindow() { return WindowSystem::Get().Desktop(); }

HWND GetParent(HWND hwnd)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowObject* w = internal::Window(hwnd);
    if (!w || ws.IsRoot(hwnd))
        return nullptr;
    // The style decides which link is the answer: a WS_CHILD window gives its tree parent (null
    // below a root), a WS_POPUP window its owner. A window with neither style gives null even when
    // it has an owner.
    if (w->style & WS_CHILD)
        return ws.IsRoot(w->parent) ? nullptr : w->parent;
    if (w->style & WS_POPUP)
        return w->owner;
    return nullptr;
}

HWND SetParent(HWND hwnd, HWND newParent)
{
    WindowSystem& ws = WindowSystem::Get();
    // The shared pointer keeps the object alive over the SetWindowPos calls, whose messages may
    // destroy the window. That is why the handle is looked up again before the tree is touched.
    auto w = ws.FindShared(hwnd);
    if (!w || ws.IsRoot(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND target = newParent ? newParent : ws.Desktop();
    if (newParent == HWND_MESSAGE)
        target = ws.MessageRoot();
    // A window may not go below itself or one of its descendants. That would close a loop cut off
    // from the root, and walks up the parents would not end.
    if (!ws.Find(target) || target == hwnd || ws.IsDescendant(hwnd, target)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HWND old = w->parent;
    // Read before the window is hidden, so that it can be shown again under the new parent.
    const bool visible = (w->style & WS_VISIBLE) != 0;
    if (visible)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!ws.Find(hwnd))
        return nullptr;
    // The window leaves its old list while parent still names it, and joins the new one after
    // parent has changed. The style bits stay as they are, so GetParent goes on answering by the
    // old style.
    ws.Unlink(*w);
    w->parent = target;
    ws.Link(*w, HWND_TOP);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : 0));
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowObject* w = internal::Window(hwnd);
    if (!w || ws.IsRoot(hwnd))
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        // Unlike GetParent this is the plain tree link: a top-level window answers the desktop,
        // not its owner or null.
        return w->parent;
    case GA_ROOT:
        return ws.Root(hwnd);
    case GA_ROOTOWNER: {
        HWND root = ws.Root(hwnd);
        // Climbs the owners from the top-level window. If C is owned by B and B by A, a child
        // inside C answers A.
        while (const WindowObject* r = ws.Find(root)) {
            if (!r->owner)
                break;
            root = r->owner;
        }
        return root;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT command)
{
    WindowSystem& ws = WindowSystem::Get();
    WindowObject* w = internal::Window(hwnd);
    if (!w)
        return nullptr;
    if (command == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (command == GW_OWNER)
        return w->owner;
    if (command == GW_ENABLEDPOPUP)
        return nullptr;
    const WindowObject* parent = ws.Find(w->parent);
    if (!parent)
        return nullptr;
    // The list runs from the top of the z-order down, so in {A, B, C} the next window of B is C,
    // below it, and the previous one is A, above it.
    const auto& list = parent->children;
    auto self = std::find(list.begin(), list.end(), hwnd);
    switch (command) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return self + 1 < list.end() ? *(self + 1) : nullptr;
    case GW_HWNDPREV:
        return self != list.begin() ? *(self - 1) : nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

BOOL IsChild(HWND parent, HWND hwnd)
{
    // Only child windows (WS_CHILD) chain up to a parent.
    WindowSystem& ws = WindowSystem::Get();
    // Climbs while the window is a real child. A popup or a window directly below a root ends the
    // chain, and a window does not count as its own child.
    for (const WindowObject* w = ws.Find(hwnd); w && (w->style & WS_CHILD) && !ws.IsRoot(w->parent);
         w = ws.Find(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    WindowObject* w = internal::Window(dialog);
    if (!w)
        return nullptr;
    // Looks at direct children only. When several share an id, the topmost in z-order wins.
    for (HWND h : w->children)
        if (static_cast<int>(WindowSystem::Get().Find(h)->id) == id)
            return h;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    WindowObject* w = internal::Window(hwnd);
    return w ? static_cast<int>(w->id) : 0;
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName)
{
    WindowSystem& ws = WindowSystem::Get();
    HWND in = parent ? parent : ws.Desktop();
    if (parent == HWND_MESSAGE)
        in = ws.MessageRoot();
    WindowObject* p = internal::Window(in);
    if (!p)
        return nullptr;
    const std::vector<HWND> list = p->children;
    auto it = list.begin();
    // childAfter must be a direct child of the searched window, otherwise nothing is found. The
    // search starts just below it, so passing in the last result walks through the matches one by
    // one.
    if (childAfter) {
        it = std::find(list.begin(), list.end(), childAfter);
        if (it == list.end())
            return nullptr;
        ++it;
    }
    for (; it != list.end(); ++it) {
        const WindowObject* c = ws.Find(*it);
        if (c && ClassMatches(*c, className) && TextMatches(*it, windowName))
            return *it;
    }
    return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    return FindWindowExW(nullptr, nullptr, className, windowName);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // The handles are collected before the first callback, so proc may create or destroy windows
    // without disturbing the walk. Those destroyed meanwhile are skipped by IsWindow, and new ones
    // are not visited.
    std::vector<HWND> all;
    WindowSystem::Get().ForEachDescendant(parent ? parent : GetDesktopWindow(),
                                          [&](WindowObject& w) { all.push_back(w.handle); });
    for (HWND h : all)
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    // An unknown handle answers 0 and leaves processId unwritten.
    if (!IsWindow(hwnd))
        return 0;
    if (processId)
        *processId = GetCurrentProcessId();
    return GetCurrentThreadId();
}
