/*
 * Keeps the ink layer's switches in one process-wide state and turns the installed switch into
 * registering or revoking the collector class; the counts are asked for afresh on each call.
 */
#include "platform/ink/ink_settings.h"

#include "platform/ink/ink_internal.h"

namespace platform::ink {

namespace {

struct State {
    bool installed = true;
    InkCall failing = InkCall::None;
};

State& Current()
{
    static State state;
    return state;
}

}  // namespace

void InkSettings::SetInstalled(bool installed)
{
    Current().installed = installed;
    if (installed)
        internal::RegisterCollectorClass();
    else
        internal::RevokeCollectorClass();
}

bool InkSettings::IsInstalled() { return Current().installed; }

void InkSettings::SetFailingCall(InkCall call) { Current().failing = call; }

InkCall InkSettings::GetFailingCall() { return Current().failing; }

void InkSettings::Reset()
{
    // Goes through SetInstalled so that the class object is registered again, not just the flag
    // set.
    SetInstalled(true);
    SetFailingCall(InkCall::None);
}

int InkSettings::LiveCollectors() { return internal::LiveCollectorCount(); }

int InkSettings::HeldSinks() { return internal::HeldSinkCount(); }

}  // namespace platform::ink
