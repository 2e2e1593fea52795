// GMenuConfigBuilder: the eight entries of the radial order menu for one opening. A market, a limit
// and a stop group for each side, the buy entries on the side of the ladder's buy column, a command
// entry at the bottom and an inert entry at the top; each with its order request, side colours, texts,
// size step, enable state and sub-entries.
//
// Entry kinds: 0 inert (top), 1 command (bottom), 2 market group, 3 market order (shown, never
// enabled), 4 limit at the inside market, 5 limit group, 6 limit good till cancelled, 7 stop group,
// 8 stop good till cancelled, 9 the other stop variant.
#pragma once

#include <string>
#include <vector>

#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderType.h"
#include "popups/GMenuConfigData.h"

class GMenuConfigBuilder {
public:
    static constexpr int kEntryCount = 8;

    // The enablements are not owned; without them every entry that would be tested is disabled.
    GMenuConfigBuilder(const ZOrderType& stopType, const ZOrderType& limitType,
                       const ZOrderDurationFillPolicy& duration, const IOrderOptionsEnablements* enablements,
                       bool disableAll, bool buyOnRight);

    // Makes the vector exactly eight entries long (reusing those there) and sets each one up.
    void Build(std::vector<GMenuConfigData>& entries) const;
    // Fills one entry of the kind and side, making its sub-entries.
    void SetupEntry(int kind, int side, GMenuConfigData& entry) const;
    // The duration's display name; for a date duration with a valid date the name and the date in the
    // user's short date form, through text 1169 (the plain name when that format fails).
    static std::wstring FormatDurationText(const ZOrderDurationFillPolicy& duration);
    // The outline and fill colours of a side (0 none, 1 buy, 2 sell).
    static void SideColors(int side, GMenuConfigData& entry);

private:
    ZOrderType StopVariant(bool otherVariant) const;
    // The caption of a limit or stop group: text 1142 (buy) or 1143 (sell) with the type's name; the
    // not-available text when the format does not take it.
    static std::wstring GroupCaption(int side, const ZOrderType& type);

    ZOrderType stopType_;
    ZOrderType limitType_;
    ZOrderDurationFillPolicy duration_;
    const IOrderOptionsEnablements* enablements_;
    bool disableAll_;
    bool buyOnRight_;
};
