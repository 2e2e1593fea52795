// How deep the thread is inside entries from outside: the window procedures and timer procedures the
// message dispatch calls, and the COM methods of the objects a host calls. Code that is about to free
// something an outer frame may still be using (a control released by its host inside a call the control
// made) hands the work to WhenEntriesEnd instead: it runs once every entry has returned.
//
// Actions run in the order they were handed over, each inside an entry of its own (so what it releases
// waits for it in turn); one that hands over more has it run after the ones already waiting. An action
// that throws is ended there and the next one runs. The count and the actions belong to the thread.
#pragma once

#include <functional>
#include <memory>

namespace platform {

// One entry: counts while it lives. When the last one ends, the actions waiting run.
class EntryScope {
public:
    EntryScope();
    ~EntryScope();
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;
};

// How many entries are open on the thread.
int EntryDepth();

// Runs the action at once when no entry is open (and no waiting action is running), else when the
// last open entry ends.
void WhenEntriesEnd(std::function<void()> action);

// The actions of one owner that wait for the entries to end: those still waiting when the owner (and
// this member of it) goes are dropped.
class AfterEntries {
public:
    AfterEntries() : alive_(std::make_shared<bool>(true)) {}
    AfterEntries(const AfterEntries&) = delete;
    AfterEntries& operator=(const AfterEntries&) = delete;

    void Run(std::function<void()> action);

private:
    std::shared_ptr<bool> alive_;
};

}  // namespace platform
