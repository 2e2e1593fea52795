/*
 * Keeps the table of live windows and the tree that joins them, and works out from it where a
 * window lies on the screen, whether it is visible and what it belongs to. Windows name their
 * parent by handle, and each parent's children list is the z-order, front first. Two roots, the
 * desktop and the message root, are made on first use and end the walks up the tree. A window
 * needs its handle from Add before Link can place it, and Unlink has to come before Remove, which
 * does not touch the parent's list.
 */
#include "platform/window/window_object.h"

#include <algorithm>

#include "platform/window/compositor.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace platform {

WindowSystem& WindowSystem::Get()
{
    static WindowSystem system;
    return system;
}

WindowObject* WindowSystem::Find(HWND hwnd) const { return hwnd ? windows_.Find(hwnd) : nullptr; }

std::shared_ptr<WindowObject> WindowSystem::FindShared(HWND hwnd) const
{
    return hwnd ? windows_.FindShared(hwnd) : nullptr;
}

HWND WindowSystem::Add(std::shared_ptr<WindowObject> window)
{
    // The raw pointer is taken first, because the move leaves the shared pointer empty.
    WindowObject* w = window.get();
    w->handle = windows_.Add(std::move(window));
    return w->handle;
}

void WindowSystem::Remove(HWND hwnd)
{
    windows_.Remove(hwnd);
    // What the compositor kept for a top-level window (its surface, layered picture, open-DC count) goes
    // with it; a DC still open on it holds its own reference to the pixels.
    compositor::ForgetWindow(hwnd);
}

std::size_t LiveWindowCount()
{
    WindowSystem& ws = WindowSystem::Get();
    ws.Desktop();  // both roots exist from here on, so the count leaves out exactly two
    ws.MessageRoot();
    return ws.WindowCount() - 2;
}

HWND WindowSystem::MakeRoot(const wchar_t* className)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = className;
    RegisterSystemClass(wc);
    auto root = std::make_shared<WindowObject>();
    root->windowClass = FindWindowClass(className, nullptr);
    // The root counts as a window of its class, like any other instance.
    root->windowClass->windowCount++;
    root->procedure = DefWindowProcW;
    root->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    root->created = true;
    return Add(std::move(root));
}

HWND WindowSystem::Desktop()
{
    if (!desktop_) {
        desktop_ = MakeRoot(L"#32769");
        // desktop_ is already set here, so a call of Desktop() during the placement finds the
        // window instead of making another.
        internal::PlaceDesktopWindow(*Find(desktop_));
    }
    return desktop_;
}

HWND WindowSystem::MessageRoot()
{
    if (!messageRoot_)
        messageRoot_ = MakeRoot(L"Message");
    return messageRoot_;
}

// Null is ruled out first, so asking about it does not create the roots.
bool WindowSystem::IsRoot(HWND hwnd) { return hwnd && (hwnd == Desktop() || hwnd == MessageRoot()); }

bool WindowSystem::IsMessageOnly(const WindowObject& w)
{
    // Judged by the topmost ancestor, so children of message-only windows count too, while the
    // message root itself does not.
    return Root(w.handle) && Find(Root(w.handle))->parent == MessageRoot();
}

void WindowSystem::Link(WindowObject& w, HWND insertAfter)
{
    WindowObject* parent = Find(w.parent);
    if (!parent)
        return;
    auto& list = parent->children;
    // Removing the handle first makes relinking safe from duplicates, and it must precede the
    // iterators below, which the erase would invalidate.
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
    const bool topLevelList = w.parent == Desktop();
    auto isTopmost = [&](HWND h) {
        const WindowObject* o = Find(h);
        return o && (o->exStyle & WS_EX_TOPMOST);
    };
    // Among top-level windows the topmost band comes first.
    auto bandBegin = list.begin();
    auto bandEnd = list.end();
    // With T1 and T2 topmost in the list T1, T2, A, a plain window may go only to index 2 or 3,
    // and a topmost one only to 0, 1 or 2.
    if (topLevelList) {
        auto firstPlain = std::find_if(list.begin(), list.end(), [&](HWND h) { return !isTopmost(h); });
        if (w.exStyle & WS_EX_TOPMOST)
            bandEnd = firstPlain;
        else
            bandBegin = firstPlain;
    }
    auto at = bandBegin;
    if (insertAfter == HWND_BOTTOM) {
        at = bandEnd;
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        auto sibling = std::find(bandBegin, bandEnd, insertAfter);
        // A sibling outside the window's band is not found, and the window then goes to the front
        // of its own band.
        at = sibling == bandEnd ? bandBegin : sibling + 1;
    }
    list.insert(at, w.handle);
}

void WindowSystem::Unlink(WindowObject& w)
{
    if (WindowObject* parent = Find(w.parent)) {
        auto& list = parent->children;
        list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
    }
}

POINT WindowSystem::ClientOrigin(const WindowObject& w)
{
    if (IsRoot(w.handle))
        return POINT{0, 0};
    // Each clientRect is relative to the parent's client area, so the offsets add up: a child at
    // (10, 20) in a top-level window whose client area starts at (104, 127) has its origin at
    // (114, 147).
    POINT origin{w.clientRect.left, w.clientRect.top};
    for (const WindowObject* p = Find(w.parent); p && !IsRoot(p->handle); p = Find(p->parent)) {
        origin.x += p->clientRect.left;
        origin.y += p->clientRect.top;
    }
    return origin;
}

namespace {

RECT Offset(RECT r, POINT by)
{
    OffsetRect(&r, by.x, by.y);
    return r;
}

}  // namespace

RECT WindowSystem::ScreenWindowRect(const WindowObject& w)
{
    if (IsRoot(w.handle))
        return w.windowRect;
    const WindowObject* parent = Find(w.parent);
    return Offset(w.windowRect, parent ? ClientOrigin(*parent) : POINT{0, 0});
}

RECT WindowSystem::ScreenClientRect(const WindowObject& w)
{
    if (IsRoot(w.handle))
        return w.clientRect;
    const WindowObject* parent = Find(w.parent);
    return Offset(w.clientRect, parent ? ClientOrigin(*parent) : POINT{0, 0});
}

bool WindowSystem::IsVisible(const WindowObject& w)
{
    for (const WindowObject* o = &w; o; o = Find(o->parent)) {
        // The message root carries WS_VISIBLE like the desktop, so it needs the test by handle
        // below. A chain that ends before reaching the desktop counts as invisible.
        if (o->handle == Desktop())
            return true;
        if (!(o->style & WS_VISIBLE) || o->handle == MessageRoot())
            return false;
    }
    return false;
}

bool WindowSystem::IsDescendant(HWND ancestor, HWND hwnd)
{
    // The search compares parents, so a window is not its own descendant.
    for (const WindowObject* o = Find(hwnd); o; o = Find(o->parent))
        if (o->parent == ancestor)
            return true;
    return false;
}

HWND WindowSystem::Root(HWND hwnd)
{
    const WindowObject* o = Find(hwnd);
    if (!o || IsRoot(hwnd))
        return nullptr;
    // Stops at the window directly below a root; a broken parent chain gives null, as a root
    // itself does.
    while (o && !IsRoot(o->parent))
        o = Find(o->parent);
    return o ? o->handle : nullptr;
}

void WindowSystem::ForEachDescendant(HWND parent, const std::function<void(WindowObject&)>& f)
{
    const WindowObject* p = Find(parent);
    if (!p)
        return;
    // The callback may destroy or relink windows, so the walk uses a copy, skips handles that are
    // gone and holds each child while f runs. Parents are visited before their children.
    const std::vector<HWND> children = p->children;
    for (HWND h : children) {
        if (auto child = FindShared(h)) {
            f(*child);
            ForEachDescendant(h, f);
        }
    }
}

// The roots are included once they have been made.
std::vector<HWND> WindowSystem::AllWindows() const
{
    std::vector<HWND> all;
    windows_.ForEach([&](HWND h, const WindowObject&) { all.push_back(h); });
    return all;
}

LRESULT CallWindow(const std::shared_ptr<WindowObject>& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(w->procedure, w->handle, message, wParam, lParam);
}

}  // namespace platform
