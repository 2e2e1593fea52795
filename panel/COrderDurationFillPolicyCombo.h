// COrderDurationFillPolicyCombo: the drop-down list of the special-properties row in which the trader
// chooses the duration and fill policy of the next orders. Seven items in a fixed order; which of them
// are offered follows an excluded or an allowed set (from the instrument's contract type), the items the
// order-options enablements do not allow, and whether icebergs are enabled. The list is empty, and the
// window disabled, until the first rebuild after the window exists.
//
// The current index is the value the owner holds: the one last set from outside or reported. A value set
// while the window or the list does not exist is kept and selected by the first rebuild that can show
// it. A rebuild that shows the current value reports nothing; one that cannot selects the first offered
// item and reports it once; one without items reports nothing. The trader's choice is reported when the
// list closes and when the closed list's selection changes. A good-till date is never kept here.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ordermodel/ZDurationFillPolicyType.h"
#include "panel/ZSelectionReportingCombo.h"

class COrderDurationFillPolicyCombo : public ZSelectionReportingCombo {
public:
    // (the value, whether the combo's window is enabled)
    using Callback = std::function<void(const ZDurationFillPolicyType&, bool)>;
    using ItemSet = std::set<ZDurationFillPolicyType>;

    // Day, GTC, Date, FAK, FOK, Day all-or-none, Iceberg; the item data of a list entry is its index here.
    static const std::vector<ZDurationFillPolicyType>& GetItems();
    // The index of the value in GetItems, -1 when absent.
    static int IndexOf(const ZDurationFillPolicyType& value);

    COrderDurationFillPolicyCombo(Callback callback, const ZDurationFillPolicyType& initial);

    // Each replaces one set and empties the other; none of them rebuilds the list.
    void SetExcludedItems(const ItemSet& items);
    void SetAllowedItems(const ItemSet& items);
    void ExcludeAllItems();
    // Refills the list from the sets (nothing without a window).
    void RebuildItems();
    // Iceberg needs icebergs enabled; the disabled set wins; a non-empty allowed set names the only
    // offered items; otherwise the excluded set is left out.
    bool IsItemAllowed(const ZDurationFillPolicyType& value) const;
    int GetCurrentIndex() const { return currentIndex; }

    // The larger of the base size and the size of all seven texts in the scaled font, offered or not.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }

    // Selects the value's item without reporting (the date is not used); an unknown value changes
    // nothing.
    void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) override;
    void SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    void EnableIcebergs(bool enabled) override;

private:
    void ReportSelection() override;
    static std::vector<std::wstring> Texts();

    int currentIndex;
    ItemSet excluded;
    ItemSet allowed;
    ItemSet disabled;
    Callback callback;
    bool icebergsEnabled = false;
};
