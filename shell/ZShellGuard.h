// The shell's window message handlers end at a failed call into a ladder's grid.
#pragma once

#include "platform/com/com_error.h"
#include "platform/window/messages.h"

template <class F>
LRESULT Guarded(F&& f, LRESULT otherwise = 0)
{
    try {
        return f();
    } catch (const _com_error&) {
        return otherwise;
    }
}
