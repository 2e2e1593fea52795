// Modal loops: a nested message loop that runs inside a call (TrackPopupMenu, a window's own drag
// loop, a modal popup) until it is done. Every modal loop calls the hook when it starts and again each
// time it has nothing to do, before it waits: that is where tests feed it input (platform::input) step
// by step and inspect what it shows. A hook feeds; it does not pump (the loop's own filter would miss
// what it dispatched). Input queued before the call reaches the loop as well.
#pragma once

#include <functional>

#include "platform/window/messages.h"

namespace platform {

enum class ModalLoopKind { Menu, Drag, Popup };

struct ModalLoop {
    ModalLoopKind kind = ModalLoopKind::Popup;
    HWND window = nullptr;  // the loop's window (the menu window, the window dragging)
    HMENU menu = nullptr;   // the menu being tracked
    bool idle = false;      // false when the loop starts, true when it is about to wait
};

using ModalLoopHook = std::function<void(const ModalLoop&)>;
// Installs the hook (empty: none); answers the previous one.
ModalLoopHook SetModalLoopHook(ModalLoopHook hook);

class ScopedModalLoopHook {
public:
    explicit ScopedModalLoopHook(ModalLoopHook hook) : previous_(SetModalLoopHook(std::move(hook))) {}
    ~ScopedModalLoopHook() { SetModalLoopHook(std::move(previous_)); }
    ScopedModalLoopHook(const ScopedModalLoopHook&) = delete;
    ScopedModalLoopHook& operator=(const ScopedModalLoopHook&) = delete;

private:
    ModalLoopHook previous_;
};

// For loops written by hand around GetMessage: tells the hook that one starts (or, with idle set, that
// it is about to wait).
void NotifyModalLoopStarted(const ModalLoop& loop);

// Calls the hook, then runs messages (waiting for them on the clock) until done() answers true. filter
// sees every message first and answers true when it took it; the others go through the pre-translate
// chain, TranslateMessage and DispatchMessageW. WM_QUIT ends the loop and is posted again for the
// outer loop; the answer is then false.
bool RunModalLoop(const ModalLoop& loop, const std::function<bool()>& done,
                  const std::function<bool(MSG&)>& filter = {});

// How many modal loops are running.
int ModalLoopDepth();

}  // namespace platform
