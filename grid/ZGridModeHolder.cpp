/*
 * Swaps the owned mode while calls into modes may still be on the stack. During a call the old
 * mode is parked in retired_; outside one it is deleted first and the listener runs afterwards.
 */
#include "grid/ZGridModeHolder.h"

#include <algorithm>
#include <utility>

ZGridModeHolder::~ZGridModeHolder() = default;

void ZGridModeHolder::Clear()
{
    current_.reset();
    retired_.clear();
    switched_ = false;
}

void ZGridModeHolder::Install(IZGridMode* returned)
{
    // The three tests compare addresses before ownership is taken, because a second unique_ptr on
    // the same mode would delete it twice.
    if (!returned || returned == current_.get())
        return;
    const bool replaced = std::any_of(
        retired_.begin(), retired_.end(),
        [returned](const std::unique_ptr<IZGridMode>& mode) { return mode.get() == returned; });
    if (replaced)
        return;
    std::unique_ptr<IZGridMode> previous = std::exchange(current_, std::unique_ptr<IZGridMode>(returned));
    switched_ = true;
    if (depth_ > 0 && previous)
        retired_.push_back(std::move(previous));
    if (depth_ == 0) {
        previous.reset();
        NoteSwitch();
    }
}

void ZGridModeHolder::NoteSwitch()
{
    if (depth_ == 0 && std::exchange(switched_, false) && onSwitched_)
        onSwitched_();
}
