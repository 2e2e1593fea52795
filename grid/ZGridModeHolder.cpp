#include "grid/ZGridModeHolder.h"

#include <algorithm>

ZGridModeHolder::~ZGridModeHolder() = default;

void ZGridModeHolder::Clear()
{
    current_.reset();
    retired_.clear();
}

void ZGridModeHolder::Install(IZGridMode* returned)
{
    if (!returned || returned == current_.get())
        return;
    const bool replaced = std::any_of(
        retired_.begin(), retired_.end(),
        [returned](const std::unique_ptr<IZGridMode>& mode) { return mode.get() == returned; });
    if (replaced)
        return;
    std::unique_ptr<IZGridMode> previous = std::exchange(current_, std::unique_ptr<IZGridMode>(returned));
    if (depth_ > 0 && previous)
        retired_.push_back(std::move(previous));
}
