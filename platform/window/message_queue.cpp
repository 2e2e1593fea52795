/*
 * Holds posted messages and a quit flag in one shared queue; input, paint and timer messages are
 * not stored here but asked for when a retrieval finds nothing that goes before them. PeekOnce
 * picks the next message, and GetMessageW alternates it with WaitForMessage, which lets the clock
 * run to the next timer or hover. The loops then pass each message through the pre-translate chain
 * to DispatchMessageW, and window messages end in CallWindowProcW, where exceptions become failure
 * answers. PumpMessages takes the same path but never waits.
 */
#include "platform/window/message_queue.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

#include "platform/core/clock.h"
#include "platform/core/entry_depth.h"
#include "platform/core/last_error.h"
#include "platform/core/process.h"
#include "platform/window/keyboard.h"
#include "platform/window/mouse.h"
#include "platform/window/paint.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace platform {
namespace {

struct Queue {
    std::deque<MSG> posted;
    // WM_QUIT is a flag and not an entry in posted, so it comes up only when no posted message or
    // input matches, and two calls of PostQuitMessage in a row give one WM_QUIT with the later
    // exit code.
    bool quit = false;
    int exitCode = 0;
    // Time and cursor position of the last message taken out; a peek with PM_NOREMOVE leaves both
    // as they were.
    DWORD lastTime = 0;
    POINT lastPos{0, 0};
    std::vector<std::pair<int, PreTranslateHandler>> preTranslate;
    int nextCookie = 1;
    int failedProcedures = 0;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

// Procedures bound to state: each thunk is a distinct address that no function has.
struct Thunks {
    std::map<WNDPROC, WindowProcedure> procedures;
};

Thunks& TheThunks()
{
    static Thunks thunks;
    return thunks;
}

const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

// Starts over whenever input or mouse tracking has posted something, since a posted message goes
// before everything that is still to be tried.
bool PeekOnce(MSG* out, const internal::MessageFilter& filter, bool remove)
{
    Queue& q = TheQueue();
    WindowSystem& ws = WindowSystem::Get();
    for (;;) {
        // 1. Posted messages (those of windows destroyed meanwhile are dropped).
        for (auto it = q.posted.begin(); it != q.posted.end();) {
            // Dead entries go even when the filter would not match them or remove is false; thread
            // messages have no window and are kept.
            if (it->hwnd && !ws.Find(it->hwnd)) {
                it = q.posted.erase(it);
                continue;
            }
            if (filter.Matches(it->hwnd, it->message)) {
                *out = *it;
                if (remove)
                    q.posted.erase(it);
                return true;
            }
            ++it;
        }
        // 2. Input.
        bool posted = false;
        if (internal::NextInputMessage(filter, remove, out, &posted))
            return true;
        if (posted)
            continue;
        // 3. WM_QUIT.
        if (q.quit) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.exitCode), 0, GetTickCount(), q.lastPos};
            // The filter is not asked here, so a loop that waits for one window or range still
            // gets WM_QUIT; without remove the flag stays and the next peek can find it again.
            if (remove)
                q.quit = false;
            return true;
        }
        // Hover and leave tracking may post WM_MOUSEHOVER / WM_MOUSELEAVE.
        if (internal::CheckMouseTracking())
            continue;
        // 4. WM_PAINT, 5. WM_TIMER.
        if (internal::NextPaintMessage(filter, out))
            return true;
        return internal::NextTimerMessage(filter, remove, out);
    }
}

// The earlier of the next timer and the next hover, so 400 for a timer at 500 and a hover at 400;
// empty when neither is pending.
std::optional<std::uint64_t> NextDue()
{
    std::optional<std::uint64_t> due = internal::NextTimerDue();
    if (auto tracking = internal::NextTrackingDue())
        due = due ? std::min(*due, *tracking) : *tracking;
    return due;
}

// Lets time pass until something can arrive.
void WaitForMessage()
{
    Clock& clock = CurrentClock();
    if (auto due = NextDue()) {
        const std::uint64_t now = clock.TickMilliseconds();
        // A due time already past must give 0: the times are unsigned, and 100 - 130 would wrap to
        // an enormous wait.
        clock.Wait(*due > now ? *due - now : 0);
        return;
    }
    if (!clock.CanBlock())
        throw std::logic_error("GetMessage: the queue is empty and no timer is set; the thread would wait for ever");
    clock.Wait(20);
}

constexpr int kPumpLimit = 1000000;

}  // namespace

namespace internal {

bool MessageFilter::Matches(HWND target, UINT message) const
{
    // 0 and 0 mean no range limit. A range of 0x100 to 0x108 takes 0x104 but not 0x200, and lets
    // WM_QUIT through in any case; the window test below still applies.
    const bool inRange = (first == 0 && last == 0) || message == WM_QUIT || (message >= first && message <= last);
    if (!inRange)
        return false;
    if (!hwnd)
        return true;
    if (hwnd == kThreadMessagesOnly)
        return target == nullptr;
    return target == hwnd || WindowSystem::Get().IsDescendant(hwnd, target);
}

void PostToQueue(const MSG& msg) { TheQueue().posted.push_back(msg); }

void MessageRetrieved(const MSG& msg)
{
    TheQueue().lastTime = msg.time;
    TheQueue().lastPos = msg.pt;
}

void ForgetQueuedMessages(HWND hwnd)
{
    auto& posted = TheQueue().posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }),
                 posted.end());
}

LRESULT AnswerFailedProcedure(HWND hwnd, UINT message)
{
    // Timer procedures that throw are counted here too; ResetQueue does not clear the count.
    ++TheQueue().failedProcedures;
    switch (message) {
    case WM_NCCREATE:
        return FALSE;
    case WM_CREATE:
        return -1;
    case WM_PAINT:
        // Painted as far as it got: the window does not ask again for the same picture.
        ValidateRect(hwnd, nullptr);
        return 0;
    default:
        return 0;
    }
}

// Pre-translate handlers, the last message time and position and the failure count survive a
// reset.
void ResetQueue()
{
    Queue& q = TheQueue();
    q.posted.clear();
    q.quit = false;
    q.exitCode = 0;
}

}  // namespace internal

WNDPROC CreateWindowProcThunk(WindowProcedure procedure)
{
    // A heap byte gives an address no function can have; it is the thunk's identity.
    auto thunk = reinterpret_cast<WNDPROC>(new char);
    TheThunks().procedures.emplace(thunk, std::move(procedure));
    return thunk;
}

void DestroyWindowProcThunk(WNDPROC thunk)
{
    auto& procedures = TheThunks().procedures;
    auto it = procedures.find(thunk);
    // Only addresses in the table were made with new char; an ordinary procedure must not reach
    // the delete below.
    if (it == procedures.end())
        return;
    procedures.erase(it);
    delete reinterpret_cast<char*>(thunk);
}

int FailedProcedureCount() { return TheQueue().failedProcedures; }

int AddPreTranslateHandler(PreTranslateHandler handler)
{
    Queue& q = TheQueue();
    q.preTranslate.emplace_back(q.nextCookie, std::move(handler));
    return q.nextCookie++;
}

void RemovePreTranslateHandler(int cookie)
{
    auto& handlers = TheQueue().preTranslate;
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [&](const auto& h) { return h.first == cookie; }),
                   handlers.end());
}

// The loop runs over a copy, so a handler removed by an earlier one still sees this message and
// one added now starts with the next. Changes a handler makes to msg reach the later handlers and,
// through ProcessMessage, the dispatch.
bool PreTranslate(MSG& msg)
{
    const auto handlers = TheQueue().preTranslate;  // a handler may remove itself
    for (const auto& [cookie, handler] : handlers)
        if (handler(msg))
            return true;
    return false;
}

void ProcessMessage(MSG& msg)
{
    if (PreTranslate(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

int PumpMessages()
{
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The peek has taken WM_QUIT and cleared the flag; posting it again keeps it for the
            // loop outside, and the break is needed because the next peek would find it again.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ProcessMessage(msg);
        if (++count > kPumpLimit)
            throw std::runtime_error("PumpMessages: the queue never runs dry");
    }
    return count;
}

int AdvanceAndPump(std::uint64_t milliseconds)
{
    Clock& clock = CurrentClock();
    const std::uint64_t end = clock.TickMilliseconds() + milliseconds;
    int count = PumpMessages();
    for (;;) {
        const std::uint64_t now = clock.TickMilliseconds();
        if (now >= end)
            break;
        const auto due = NextDue();
        // From 1000 to an end of 1500 with a timer due at 1200, the clock goes to 1200, pumps, and
        // then goes to 1500 if nothing else is due before. A due time not later than now is passed
        // over, so each step is longer than zero.
        const std::uint64_t next = due && *due > now && *due < end ? *due : end;
        clock.Wait(next - now);
        count += PumpMessages();
        if (count > kPumpLimit)
            throw std::runtime_error("AdvanceAndPump: the queue never runs dry");
    }
    return count;
}

int RunMessageLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        ProcessMessage(msg);
    return static_cast<int>(msg.wParam);
}

}  // namespace platform

using platform::WindowObject;
using platform::WindowSystem;

// Every road into a window procedure comes through here (SendMessage, DispatchMessage, subclass chains,
// dialog procedures): each call is an entry, and no exception crosses it.
LRESULT CallWindowProcW(WNDPROC procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!procedure)
        return 0;
    const platform::EntryScope entry;
    try {
        auto& thunks = platform::TheThunks().procedures;
        // The lookup must come first: a thunk's address points to a data byte and cannot be called
        // as code.
        auto it = thunks.find(procedure);
        if (it != thunks.end()) {
            const platform::WindowProcedure bound = it->second;  // the call may destroy the thunk
            return bound(hwnd, message, wParam, lParam);
        }
        return procedure(hwnd, message, wParam, lParam);
    } catch (...) {
        return platform::internal::AnswerFailedProcedure(hwnd, message);
    }
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto w = WindowSystem::Get().FindShared(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return platform::CallWindow(w, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !WindowSystem::Get().Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Time and cursor position are those of posting, not of retrieval.
    POINT pt{};
    GetCursorPos(&pt);
    platform::internal::PostToQueue(MSG{hwnd, message, wParam, lParam, GetTickCount(), pt});
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (threadId != GetCurrentThreadId())
        return FALSE;
    return PostMessageW(nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    platform::TheQueue().quit = true;
    platform::TheQueue().exitCode = exitCode;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove)
{
    MSG m{};
    if (!platform::PeekOnce(&m, platform::internal::MessageFilter{hwnd, first, last}, (remove & PM_REMOVE) != 0))
        return FALSE;
    if (remove & PM_REMOVE)
        platform::internal::MessageRetrieved(m);
    if (msg)
        *msg = m;
    return TRUE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last)
{
    MSG m{};
    while (!PeekMessageW(&m, hwnd, first, last, PM_REMOVE))
        platform::WaitForMessage();
    if (msg)
        *msg = m;
    return m.message != WM_QUIT;
}

BOOL WaitMessage()
{
    MSG m;
    while (!PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE))
        platform::WaitForMessage();
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        // Only the procedure of a live timer is called, never an address a message merely carries.
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        if (platform::internal::IsTimerProcedure(msg->hwnd, msg->wParam, proc)) {
            const platform::EntryScope entry;
            try {
                proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
            } catch (...) {
                platform::internal::AnswerFailedProcedure(msg->hwnd, WM_TIMER);
            }
        }
        // A timer message that names a procedure never reaches the window, even when its timer is
        // gone.
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return platform::TheQueue().lastTime; }

DWORD GetMessagePos()
{
    const POINT pt = platform::TheQueue().lastPos;
    // x goes to the low word and y to the high word: 10, 20 gives 0x0014000A. Each half must be
    // read as signed, since coordinates left of or above the primary monitor are negative.
    return static_cast<DWORD>(MAKELONG(pt.x, pt.y));
}
