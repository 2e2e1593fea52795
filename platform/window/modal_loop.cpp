/*
 * Runs nested message loops around one shared hook and depth counter: each round checks done,
 * peeks, tells the hook when nothing is ready, and only then blocks.
 */
#include "platform/window/modal_loop.h"

#include "platform/window/message_queue.h"

namespace platform {
namespace {

struct ModalState {
    ModalLoopHook hook;
    int depth = 0;
};

ModalState& State()
{
    static ModalState state;
    return state;
}

}  // namespace

ModalLoopHook SetModalLoopHook(ModalLoopHook hook)
{
    ModalLoopHook previous = std::move(State().hook);
    State().hook = std::move(hook);
    return previous;
}

void NotifyModalLoopStarted(const ModalLoop& loop)
{
    if (State().hook) {
        const ModalLoopHook hook = State().hook;  // the hook may replace itself
        hook(loop);
    }
}

bool RunModalLoop(const ModalLoop& loop, const std::function<bool()>& done, const std::function<bool(MSG&)>& filter)
{
    // The destructor lowers the depth on every way out, exceptions included.
    struct Depth {
        Depth() { ++State().depth; }
        ~Depth() { --State().depth; }
    } depth;
    ModalLoop state = loop;
    state.idle = false;
    NotifyModalLoopStarted(state);
    state.idle = true;
    while (!done()) {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            NotifyModalLoopStarted(state);
            // The hook may have finished the loop; waiting now could block with nothing left to
            // arrive.
            if (done())
                break;
        }
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // GetMessageW has cleared the queue's quit flag, so the exit code is handed on here.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (filter && filter(msg))
            continue;
        ProcessMessage(msg);
    }
    return true;
}

int ModalLoopDepth() { return State().depth; }

}  // namespace platform
