/*
 * Runs the messages of subclassed windows past lists of interceptors, using one process-wide map
 * from a window to its previous procedure and its two lists. Register installs WindowProc when the
 * window has no entry yet and appends to a list; WindowProc walks the before list, calls the
 * previous procedure and walks the after list; Unregister undoes the registration. Neither the map
 * nor the registration counter is locked, so registration and message handling have to stay on one
 * thread.
 */
#include "grid/CInterceptor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/window/window.h"

namespace {

// The number tells one registration from the next of the same object. If interceptor 5 registers
// again during a walk and becomes 6, the walk's copy of 5 no longer matches and is skipped.
struct Registered {
    CInterceptor* interceptor;
    std::uint64_t registration;
    bool operator==(const Registered&) const = default;
};

struct Entry {
    WNDPROC previous = nullptr;
    std::vector<Registered> before;
    std::vector<Registered> after;
};

// The subclassed windows of the process.
std::map<HWND, Entry>& Registry()
{
    static std::map<HWND, Entry> registry;
    return registry;
}

std::uint64_t nextRegistration = 1;

const LONG_PTR kOurProcedure = reinterpret_cast<LONG_PTR>(&CInterceptor::WindowProc);

// The pointer survives changes to other windows' entries, as a map does not move its nodes, but
// not the erasing of this one; look it up again after calling a handler.
Entry* Find(HWND hwnd)
{
    const auto it = Registry().find(hwnd);
    return it == Registry().end() ? nullptr : &it->second;
}

// Whether the registration is still on the window's list.
bool StillOn(HWND hwnd, const Registered& registered, bool before)
{
    const Entry* entry = Find(hwnd);
    if (!entry)
        return false;
    const std::vector<Registered>& list = before ? entry->before : entry->after;
    return std::find(list.begin(), list.end(), registered) != list.end();
}

}  // namespace

CInterceptor::~CInterceptor() { Unregister(); }

void CInterceptor::Register()
{
    Unregister();
    if (!IsWindow(window_))
        return;
    Entry* entry = Find(window_);
    if (!entry) {
        entry = &Registry()[window_];
        entry->previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window_, GWLP_WNDPROC, kOurProcedure));
    }
    registeredWindow_ = window_;
    registration_ = nextRegistration++;
    (before_ ? entry->before : entry->after).push_back(Registered{this, registration_});
}

void CInterceptor::Unregister()
{
    if (!registration_)
        return;
    const Registered self{this, registration_};
    // The remembered window is used, not window_, because Attach has already set window_ to the
    // new window when Register calls this.
    const HWND hwnd = std::exchange(registeredWindow_, nullptr);
    registration_ = 0;
    Entry* entry = Find(hwnd);
    if (!entry)
        return;
    // Both lists are searched, since before_ may have changed since the registration.
    for (std::vector<Registered>* list : {&entry->before, &entry->after})
        list->erase(std::remove(list->begin(), list->end(), self), list->end());
    if (!entry->before.empty() || !entry->after.empty())
        return;
    if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != kOurProcedure)
        return;  // someone subclassed over us: the empty entry keeps forwarding
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry->previous));
    Registry().erase(hwnd);
}

LRESULT CALLBACK CInterceptor::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Entry* entry = Find(hwnd);
    if (!entry)
        return 1;
    // Kept by value, because a handler may cause the entry to be erased before the previous
    // procedure is called.
    const WNDPROC previous = entry->previous;
    // This is the last message a window gets, so the entry goes before it is forwarded;
    // interceptors do not see it.
    if (message == WM_NCDESTROY) {
        if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == kOurProcedure)
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        Registry().erase(hwnd);
        return CallWindowProcW(previous, hwnd, message, wParam, lParam);
    }
    // The walks run on copies: a handler may register, unregister or destroy the window.
    const std::vector<Registered> before = entry->before;
    for (const Registered& registered : before) {
        // The list check must come before the pointer is used: an interceptor destroyed by an
        // earlier handler has unregistered, and only the copy still names it.
        if (!StillOn(hwnd, registered, true) || !registered.interceptor->messages_.count(message))
            continue;
        bool handled = false;
        const LRESULT result = registered.interceptor->OnMessage(hwnd, message, wParam, lParam, true, handled);
        if (handled || !IsWindow(hwnd))
            return result;
    }
    const LRESULT result = CallWindowProcW(previous, hwnd, message, wParam, lParam);
    entry = Find(hwnd);
    if (!entry)
        return result;
    // Copied only now, so an after-interceptor registered while the window's procedure ran already
    // sees this message.
    const std::vector<Registered> after = entry->after;
    for (const Registered& registered : after) {
        if (!IsWindow(hwnd))
            break;
        if (!StillOn(hwnd, registered, false) || !registered.interceptor->messages_.count(message))
            continue;
        bool handled = false;
        registered.interceptor->OnMessage(hwnd, message, wParam, lParam, false, handled);
    }
    return result;
}

void CInterceptorEx::Attach(HWND hwnd, bool before)
{
    // The wanted messages are rebuilt from the handlers at each call. With an invalid window the
    // interceptor ends up unregistered, because Register drops the old registration before it
    // tests the window.
    messages_.clear();
    for (const auto& [message, handler] : handlers_)
        messages_.insert(message);
    window_ = hwnd;
    before_ = before;
    Register();
}

LRESULT CInterceptorEx::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, bool, bool& handled)
{
    const auto it = handlers_.find(message);
    // An empty function counts as no handler: handled stays as it was and the message goes on.
    if (it == handlers_.end() || !it->second)
        return 0;
    const Handler handler = it->second;  // the handler may replace itself
    BOOL done = handled ? TRUE : FALSE;
    const LRESULT result = handler(message, wParam, lParam, done);
    handled = done != FALSE;
    return result;
}
