// Window hooks: WH_CBT with the HCBT_CREATEWND notification, which every window creation gives the hooks
// after the window exists and before its first message (WM_NCCREATE). The class libraries hook there to
// subclass a window they create before it sees any message. Hooks are called newest first; a hook passes
// the call on with CallNextHookEx; a non-zero answer stops the creation (the window gets WM_NCDESTROY).
#pragma once

#include "platform/window/messages.h"

constexpr int WH_CBT = 5;
constexpr int HCBT_CREATEWND = 3;

using HOOKPROC = LRESULT(CALLBACK*)(int code, WPARAM wParam, LPARAM lParam);

// lParam of HCBT_CREATEWND (wParam: the new window); the hook may change the creation record.
struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};

// Only WH_CBT is offered (other kinds fail with ERROR_INVALID_HOOK_FILTER); the module and thread
// arguments are not used: there is one thread.
HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the hook installed before hook (0 when there is none).
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

constexpr DWORD ERROR_INVALID_HOOK_FILTER = 1426;
constexpr DWORD ERROR_INVALID_HOOK_HANDLE = 1404;

namespace platform::internal {

// create_window.cpp: the HCBT_CREATEWND call of a new window; true when a hook refused it.
bool CreationRefusedByHooks(HWND hwnd, CREATESTRUCTW& cs);

}  // namespace platform::internal
