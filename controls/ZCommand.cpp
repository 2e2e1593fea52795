/*
 * Runs commands: a ZCommand passes its id and argument to its executor, while a ZCommandThunk
 * calls its function directly.
 */
#include "controls/ZCommand.h"

#include <utility>

namespace {

// Shared by the thunks, which gives them a non-null executor; it holds no state.
CEmptyIZCommandExecutioner emptyExecutioner;

}  // namespace

bool ZCommand::Execute(int argument)
{
    if (!executioner)
        return false;
    return executioner->Execute(id, argument == kNoCommandArgument ? defaultArgument : argument);
}

ZCommandThunk::ZCommandThunk() : ZCommand(&emptyExecutioner, 0, kNoCommandArgument) {}

ZCommandThunk::ZCommandThunk(std::function<void(int)> f) : ZCommandThunk() { function = std::move(f); }

bool ZCommandThunk::Execute(int argument)
{
    function(argument);
    return true;
}
