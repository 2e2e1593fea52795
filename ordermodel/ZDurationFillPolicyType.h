// How long an order works and whether it must fill at once: the trader's duration choice, with and
// without its good-till date.
#pragma once

#include <string>

#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/OMDuration.h"
#include "ordermodel/OMTypes.h"

// A duration with a fill policy; (undefined, normal) is the undefined choice.
struct ZDurationFillPolicyType {
    ZDurationFillPolicyType() = default;
    ZDurationFillPolicyType(ZDuration duration, ZFillPolicy fillPolicy) : duration(duration), fillPolicy(fillPolicy) {}

    // Durations day to iceberg with the normal policy; the undefined choice for any other value.
    static ZDurationFillPolicyType FromDuration(ZDuration duration);
    // OM_DURATION_DAY to OM_DURATION_FOK as the duration of the same number with the normal policy; the
    // undefined choice for any other value.
    static ZDurationFillPolicyType FromOMDuration(eOMDuration duration);
    static ZDurationFillPolicyType Day() { return {eDurationDay, eFillPolicyNormal}; }
    static ZDurationFillPolicyType DayAllOrNone() { return {eDurationDay, eFillPolicyAllOrNone}; }

    bool IsUndefined() const { return duration == eDurationUndefined && fillPolicy == eFillPolicyNormal; }
    // Day and iceberg are day orders; GTC, date, FAK and FOK keep their number; anything else is
    // OM_DURATION_NULL. The fill policy plays no part.
    eOMDuration ToOMDuration() const;
    // Whether a section of the enablements (0 to 6, without fallback) allows the duration with the
    // instructions it implies: iceberg for an iceberg, else all-or-none for that policy. The undefined
    // choice is not enabled.
    bool IsEnabled(const IOrderOptionsEnablements& enablements) const;
    // The localised name: the all-or-none text for any duration with that policy; empty for the
    // undefined choice and unknown durations.
    std::wstring GetDisplayText() const;

    friend bool operator==(const ZDurationFillPolicyType&, const ZDurationFillPolicyType&) = default;
    // By duration, then by fill policy: the order of the sets that hold these values.
    friend bool operator<(const ZDurationFillPolicyType& a, const ZDurationFillPolicyType& b)
    {
        if (a.duration != b.duration)
            return a.duration < b.duration;
        return a.fillPolicy < b.fillPolicy;
    }

    ZDuration duration = eDurationUndefined;
    ZFillPolicy fillPolicy = eFillPolicyNormal;
};

// A duration choice with its good-till date (0.0 and invalid unless a date applies).
struct ZOrderDurationFillPolicy {
    ZOrderDurationFillPolicy() = default;
    ZOrderDurationFillPolicy(const ZDurationFillPolicyType& policy, const COleDateTime& date)
        : policy(policy), date(date)
    {
    }
    explicit ZOrderDurationFillPolicy(const ZDurationFillPolicyType& policy) : policy(policy) {}

    static ZOrderDurationFillPolicy FromOMDuration(eOMDuration duration, const COleDateTime& date);
    // The value the host sets: all-or-none means (day, all-or-none) whatever the duration; the date is
    // kept only for a date duration with a valid date; an undefined choice gives the default value.
    static ZOrderDurationFillPolicy FromHost(ZDuration duration, const COleDateTime& date, ZFillPolicy fillPolicy);

    // The order duration of the choice with the date (value and status).
    OMDuration ToOMDuration() const;

    friend bool operator==(const ZOrderDurationFillPolicy&, const ZOrderDurationFillPolicy&) = default;

    ZDurationFillPolicyType policy;
    COleDateTime date = MakeOMDate(COleDateTime::invalid);
};
