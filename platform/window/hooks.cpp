/*
 * Keeps one list of creation hooks and runs new windows through it. CreationRefusedByHooks calls
 * only the hook at index 0; later ones run when a hook calls CallNextHookEx, which looks up the
 * given handle and calls the entry after it. Running past the end answers 0, which lets the
 * creation go on.
 */
#include "platform/window/hooks.h"

#include <algorithm>
#include <vector>

#include "platform/core/last_error.h"
#include "platform/core/winerror.h"
#include "platform/window/window_calls.h"

namespace {

struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

// Newest first.
std::vector<Hook>& Hooks()
{
    static std::vector<Hook> hooks;
    return hooks;
}

// The counter only rises, so a removed hook's old handle does not match a newer hook.
std::uintptr_t& NextHandle()
{
    static std::uintptr_t next = 0x7F000000;
    return next;
}

LRESULT CallFrom(std::size_t index, int code, WPARAM wParam, LPARAM lParam)
{
    const auto& hooks = Hooks();
    if (index >= hooks.size())
        return 0;
    return hooks[index].proc(code, wParam, lParam);
}

}  // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD)
{
    if (idHook != WH_CBT) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto handle = reinterpret_cast<HHOOK>(NextHandle()++);
    Hooks().insert(Hooks().begin(), Hook{handle, proc});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    auto& hooks = Hooks();
    const auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    const auto& hooks = Hooks();
    const auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    // A hook that removed itself before passing the call on is no longer found, so the chain ends
    // here.
    if (it == hooks.end())
        return 0;
    return CallFrom(static_cast<std::size_t>(it - hooks.begin()) + 1, code, wParam, lParam);
}

namespace platform::internal {

bool CreationRefusedByHooks(HWND hwnd, CREATESTRUCTW& cs)
{
    // The record points at the caller's cs, so changes a hook makes through lpcs reach the caller.
    CBT_CREATEWNDW record{&cs, HWND_TOP};
    return CallFrom(0, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&record)) != 0;
}

}  // namespace platform::internal
