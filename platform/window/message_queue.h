// The thread's message queue. PeekMessage and GetMessage take, in this order: posted messages,
// input (converted from the injected events when retrieved: hit test, capture, activation, cursor,
// double clicks), WM_QUIT, WM_PAINT for a window that needs painting, and last WM_TIMER. Messages of
// destroyed windows are dropped. A specific window filter matches that window and its descendants.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window/messages.h"

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits (on the clock) until a message is there; answers FALSE for WM_QUIT. With a manual clock and
// nothing that could ever arrive (no message, no timer, no hover) it throws std::logic_error instead
// of blocking the test for ever.
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL WaitMessage();
LRESULT DispatchMessageW(const MSG* msg);
DWORD GetMessageTime();
DWORD GetMessagePos();

namespace platform {

// The pre-translate chain that the platform's message loops call for every message before
// TranslateMessage and DispatchMessageW (the class library walks its window tree there). Handlers run in
// the order they were added; the first that answers true takes the message.
using PreTranslateHandler = std::function<bool(MSG&)>;
int AddPreTranslateHandler(PreTranslateHandler handler);
void RemovePreTranslateHandler(int cookie);
bool PreTranslate(MSG& msg);

// No exception crosses a window or timer procedure: CallWindowProcW and the timer dispatch catch it and
// answer as a procedure that failed (see FailedProcedureCount) does: creation fails on WM_NCCREATE and
// WM_CREATE, WM_PAINT is validated, every other message is answered 0. How many procedures ended so
// since the process started.
int FailedProcedureCount();

// One step of a message loop: the pre-translate chain, then TranslateMessage and DispatchMessageW.
void ProcessMessage(MSG& msg);
// Processes every message that is ready now (posted, input, paint, due timers) without waiting and
// without moving the clock; answers how many. Throws std::runtime_error when the queue never runs dry
// (a window that never validates, a message posting itself for ever).
int PumpMessages();
// Moves a manual clock forward in steps to each due timer and hover, pumping after each step, until
// the given time has passed (the system clock: waits). Answers the messages processed.
int AdvanceAndPump(std::uint64_t milliseconds);
// GetMessage loop until WM_QUIT; answers its exit code.
int RunMessageLoop();

}  // namespace platform
