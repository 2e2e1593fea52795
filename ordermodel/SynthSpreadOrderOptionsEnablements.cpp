/*
 * Answers enablement queries for a spread by combining its legs. Permission queries go through
 * EveryLeg, so one refusing leg refuses for the whole spread, while the instrument and enablement
 * texts are joined in leg order. The legs are handed over at construction, and SetAll changes each
 * of them.
 */
#include "ordermodel/SynthSpreadOrderOptionsEnablements.h"

#include <algorithm>

SynthSpreadOrderOptionsEnablements::SynthSpreadOrderOptionsEnablements(std::vector<OrderOptionsEnablements>&& legs)
{
    // Takes the legs over without copying them; the caller's vector is left empty.
    legs_.swap(legs);
}

// Asks the legs first to last; the first refusal ends the walk. A spread without legs allows all.
template <typename Query>
bool SynthSpreadOrderOptionsEnablements::EveryLeg(Query query) const
{
    return std::all_of(legs_.begin(), legs_.end(), query);
}

template <typename Field>
CString SynthSpreadOrderOptionsEnablements::JoinLegs(Field field) const
{
    CString joined;
    for (std::size_t i = 0; i < legs_.size(); ++i) {
        // The separator stands only between legs, so a single leg gives its plain text and no legs
        // give an empty one.
        if (i > 0)
            joined += kSpreadLegSeparator;
        joined += (legs_[i].*field)();
    }
    return joined;
}

bool SynthSpreadOrderOptionsEnablements::IsAnyEnabled() const
{
    return EveryLeg([](const OrderOptionsEnablements& leg) { return leg.IsAnyEnabled(); });
}

bool SynthSpreadOrderOptionsEnablements::IsEnabled(eOTESection section, eOEFOrderExecInstFlag execFlags,
                                                   bool useFallback) const
{
    // Each leg searches its own durations, so true does not mean that the legs share one;
    // IsEnabledForDuration puts the same duration to them all.
    return EveryLeg([&](const OrderOptionsEnablements& leg) { return leg.IsEnabled(section, execFlags, useFallback); });
}

bool SynthSpreadOrderOptionsEnablements::IsEnabledForDuration(eOTESection section, eOEFOrderDurationFlag duration,
                                                              eOEFOrderExecInstFlag execFlags, bool useFallback) const
{
    return EveryLeg([&](const OrderOptionsEnablements& leg) {
        return leg.IsEnabledForDuration(section, duration, execFlags, useFallback);
    });
}

bool SynthSpreadOrderOptionsEnablements::IsGeneralFlagEnabled(eOEFGeneralFlag flag) const
{
    return EveryLeg([&](const OrderOptionsEnablements& leg) { return leg.IsGeneralFlagEnabled(flag); });
}

CString SynthSpreadOrderOptionsEnablements::GetFCMID() const
{
    // The first leg's id stands for the whole spread.
    return legs_.empty() ? CString() : legs_.front().GetFCMID();
}

CString SynthSpreadOrderOptionsEnablements::GetInstrument() const
{
    return JoinLegs(&OrderOptionsEnablements::GetInstrument);
}

CString SynthSpreadOrderOptionsEnablements::GetEnablementString() const
{
    return JoinLegs(&OrderOptionsEnablements::GetEnablementString);
}

void SynthSpreadOrderOptionsEnablements::SetAll(bool enable)
{
    for (auto& leg : legs_)
        leg.SetAll(enable);
}

IOrderOptionsEnablements* SynthSpreadOrderOptionsEnablements::Clone() const
{
    // The copy has its own legs, so a later SetAll on either object leaves the other unchanged.
    // The caller owns the result.
    return new SynthSpreadOrderOptionsEnablements(*this);
}
