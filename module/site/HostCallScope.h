// A call the control makes to the host: every call of the site service, the formatter, the logger, the
// transaction balloon and the colour provider opens one for its duration. A host may do anything from
// inside such a call: pump its queue, send the control events, release the control. While one is open,
// the host's events that change a view's state are held (HostEventHold.h), and the call counts as an
// entry (platform/core/entry_depth.h), so that what waits for the entries to end waits for it too.
#pragma once

#include "platform/core/entry_depth.h"

class HostCallScope {
public:
    HostCallScope();
    ~HostCallScope();
    HostCallScope(const HostCallScope&) = delete;
    HostCallScope& operator=(const HostCallScope&) = delete;

    // Whether the thread is inside a call to the host.
    static bool InProgress();

private:
    platform::EntryScope entry_;
};
