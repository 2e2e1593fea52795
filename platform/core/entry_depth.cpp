/*
 * Keeps a count of open entries and a queue of actions for each thread, and runs the queue when
 * the count falls to zero. Two paths lead to RunWaiting: the end of the last EntryScope, and
 * WhenEntriesEnd called with nothing open. AfterEntries wraps its actions so that they do nothing
 * once their owner is gone.
 */
#include "platform/core/entry_depth.h"

#include <deque>
#include <utility>

namespace platform {
namespace {

struct Entries {
    int depth = 0;
    bool running = false;  // the waiting actions are being run
    std::deque<std::function<void()>> waiting;
};

Entries& TheEntries()
{
    thread_local Entries entries;
    return entries;
}

void RunWaiting(Entries& e)
{
    e.running = true;
    while (!e.waiting.empty()) {
        std::function<void()> action = std::move(e.waiting.front());
        e.waiting.pop_front();
        EntryScope scope;
        try {
            action();
        } catch (...) {
            // The action's owner reports its own failures; the others still run.
        }
    }
    e.running = false;
}

}  // namespace

EntryScope::EntryScope() { ++TheEntries().depth; }

EntryScope::~EntryScope()
{
    Entries& e = TheEntries();
    // RunWaiting opens an EntryScope around each action; without the running test its end would
    // start a nested run.
    if (--e.depth == 0 && !e.running && !e.waiting.empty())
        RunWaiting(e);
}

int EntryDepth() { return TheEntries().depth; }

void WhenEntriesEnd(std::function<void()> action)
{
    if (!action)
        return;
    Entries& e = TheEntries();
    e.waiting.push_back(std::move(action));
    if (e.depth == 0 && !e.running)
        RunWaiting(e);
}

void AfterEntries::Run(std::function<void()> action)
{
    if (!action)
        return;
    // The weak pointer does not keep the flag alive, so it expires with the AfterEntries object.
    WhenEntriesEnd([alive = std::weak_ptr<bool>(alive_), action = std::move(action)] {
        if (!alive.expired())
            action();
    });
}

}  // namespace platform
