/*
 * Converts a duration choice between the host's values, the order model's durations, the
 * enablement flags and the localised names. The two From functions of ZDurationFillPolicyType turn
 * values outside their range into the undefined choice, which IsEnabled and GetDisplayText then
 * refuse first. ZOrderDurationFillPolicy builds on these conversions and adds the date.
 */
#include "ordermodel/ZDurationFillPolicyType.h"

#include "ordermodel/OMTexts.h"

ZDurationFillPolicyType ZDurationFillPolicyType::FromDuration(ZDuration duration)
{
    if (duration < eDurationDay || duration > eDurationIceberg)
        return {};
    return {duration, eFillPolicyNormal};
}

ZDurationFillPolicyType ZDurationFillPolicyType::FromOMDuration(eOMDuration duration)
{
    if (duration < OM_DURATION_DAY || duration > OM_DURATION_FOK)
        return {};
    // The cast relies on both enumerations numbering day to FOK alike, so they must change
    // together.
    return {static_cast<ZDuration>(duration), eFillPolicyNormal};
}

eOMDuration ZDurationFillPolicyType::ToOMDuration() const
{
    // An iceberg goes out as a day order, and FromOMDuration cannot bring it back.
    switch (duration) {
    case eDurationDay:
    case eDurationIceberg:
        return OM_DURATION_DAY;
    case eDurationGTC:
    case eDurationDate:
    case eDurationFAK:
    case eDurationFOK:
        return static_cast<eOMDuration>(duration);
    default:
        return OM_DURATION_NULL;
    }
}

bool ZDurationFillPolicyType::IsEnabled(const IOrderOptionsEnablements& enablements) const
{
    if (IsUndefined())
        return false;
    eOEFOrderDurationFlag durationFlag;
    switch (duration) {
    case eDurationGTC:
        durationFlag = OEF_DURATION_GTC;
        break;
    case eDurationDate:
        durationFlag = OEF_DURATION_DATE;
        break;
    case eDurationFAK:
        durationFlag = OEF_DURATION_FAK;
        break;
    case eDurationFOK:
        durationFlag = OEF_DURATION_FOK;
        break;
    default:  // day, iceberg and anything else
        durationFlag = OEF_DURATION_DAY;
        break;
    }
    eOEFOrderExecInstFlag execFlags = OEF_EXEC_NONE;
    if (duration == eDurationIceberg)
        execFlags = OEF_EXEC_ICEBERG;
    else if (fillPolicy == eFillPolicyAllOrNone)
        execFlags = OEF_EXEC_ALL_OR_NONE;
    // The choice carries no order type, so one allowing section is enough; true does not mean that
    // every order type can use the duration.
    for (int section = 0; section < OTE_SECTION_COUNT; ++section)
        if (enablements.IsEnabledForDuration(static_cast<eOTESection>(section), durationFlag, execFlags, false))
            return true;
    return false;
}

std::wstring ZDurationFillPolicyType::GetDisplayText() const
{
    // Text ids by duration, day to iceberg.
    static constexpr std::uint32_t kNames[] = {1165, 1166, 1162, 1163, 1164, 1168};
    if (IsUndefined())
        return std::wstring();
    // Tested before the duration, so (GTC, all-or-none) gives text 1167, not the GTC name.
    if (fillPolicy == eFillPolicyAllOrNone)
        return GetOMText(1167);
    if (duration < eDurationDay || duration > eDurationIceberg)
        return std::wstring();
    return GetOMText(kNames[duration - eDurationDay]);
}

ZOrderDurationFillPolicy ZOrderDurationFillPolicy::FromOMDuration(eOMDuration duration, const COleDateTime& date)
{
    return ZOrderDurationFillPolicy(ZDurationFillPolicyType::FromOMDuration(duration), date);
}

ZOrderDurationFillPolicy ZOrderDurationFillPolicy::FromHost(ZDuration duration, const COleDateTime& date,
                                                            ZFillPolicy fillPolicy)
{
    // All-or-none replaces the duration before the date is looked at: (date, all-or-none) becomes
    // (day, all-or-none) and even a valid date is dropped.
    const ZDurationFillPolicyType policy = fillPolicy == eFillPolicyAllOrNone
                                               ? ZDurationFillPolicyType::DayAllOrNone()
                                               : ZDurationFillPolicyType::FromDuration(duration);
    // A date duration with an invalid date is not refused: it keeps its duration and gets the
    // default, invalid date further down.
    if (policy.duration == eDurationDate && date.GetStatus() == COleDateTime::valid)
        return ZOrderDurationFillPolicy(policy, date);
    if (policy.IsUndefined())
        return ZOrderDurationFillPolicy();
    return ZOrderDurationFillPolicy(policy);
}

OMDuration ZOrderDurationFillPolicy::ToOMDuration() const { return OMDuration(policy.ToOMDuration(), date); }
