/*
 * Fills a drop-down list from a fixed table of duration and fill-policy pairs, filtered by sets of
 * allowed, excluded and disabled items. Each list entry carries its table index as item data, and
 * currentIndex holds an index of the same kind, so a selection survives a refill even when entry
 * positions shift. The setters for allowed and excluded items only store their sets and need a
 * RebuildItems call afterwards, while the enablement and iceberg setters rebuild at once. A
 * rebuild that loses the held value goes through ReportSelection, so those calls can run the
 * owner's callback.
 */
#include "panel/COrderDurationFillPolicyCombo.h"

#include <algorithm>

const std::vector<ZDurationFillPolicyType>& COrderDurationFillPolicyCombo::GetItems()
{
    static const std::vector<ZDurationFillPolicyType> items{
        {eDurationDay, eFillPolicyNormal},     {eDurationGTC, eFillPolicyNormal}, {eDurationDate, eFillPolicyNormal},
        {eDurationFAK, eFillPolicyNormal},     {eDurationFOK, eFillPolicyNormal}, {eDurationDay, eFillPolicyAllOrNone},
        {eDurationIceberg, eFillPolicyNormal},
    };
    return items;
}

int COrderDurationFillPolicyCombo::IndexOf(const ZDurationFillPolicyType& value)
{
    const auto& items = GetItems();
    const auto found = std::find(items.begin(), items.end(), value);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// An initial value missing from the table gives -1, which matches no item, so the first rebuild
// that offers anything replaces it and reports the replacement.
COrderDurationFillPolicyCombo::COrderDurationFillPolicyCombo(Callback callback, const ZDurationFillPolicyType& initial)
    : currentIndex(IndexOf(initial)), callback(std::move(callback))
{
}

void COrderDurationFillPolicyCombo::SetExcludedItems(const ItemSet& items)
{
    excluded = items;
    allowed.clear();
}

void COrderDurationFillPolicyCombo::SetAllowedItems(const ItemSet& items)
{
    allowed = items;
    excluded.clear();
}

// An empty allowed set means no restriction, not nothing allowed, so offering nothing takes a full
// excluded set.
void COrderDurationFillPolicyCombo::ExcludeAllItems()
{
    excluded = ItemSet(GetItems().begin(), GetItems().end());
    allowed.clear();
}

bool COrderDurationFillPolicyCombo::IsItemAllowed(const ZDurationFillPolicyType& value) const
{
    if (value.duration == eDurationIceberg && !icebergsEnabled)
        return false;
    if (disabled.count(value))
        return false;
    if (!allowed.empty())
        return allowed.count(value) != 0;
    return excluded.count(value) == 0;
}

void COrderDurationFillPolicyCombo::RebuildItems()
{
    if (!m_hWnd)
        return;
    SendMessage(CB_RESETCONTENT);
    const auto& items = GetItems();
    int firstAllowed = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (!IsItemAllowed(items[static_cast<std::size_t>(i)]))
            continue;
        const std::wstring text = items[static_cast<std::size_t>(i)].GetDisplayText();
        const auto entry = static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
        if (entry < 0)
            continue;
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(entry), i);
        if (i == currentIndex)
            SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry));
        if (firstAllowed < 0)
            firstAllowed = i;
    }
    // The held value cannot be shown: the first offered item takes its place and the owner is told once.
    const bool replaced = firstAllowed >= 0 && static_cast<int>(SendMessage(CB_GETCURSEL)) < 0;
    // With only FOK allowed and Day held, FOK lands in entry 0 with data 4; no entry matches index
    // 0, so entry 0 is selected and currentIndex goes from 0 to 4. This pairs entry 0 with
    // firstAllowed, which holds as long as the list keeps insertion order.
    if (replaced) {
        SendMessage(CB_SETCURSEL, 0);
        currentIndex = firstAllowed;
    }
    Invalidate();
    Enable(firstAllowed >= 0);
    // Comes after Enable because the callback is also given the window's enabled state.
    if (replaced)
        ReportSelection();
}

void COrderDurationFillPolicyCombo::ReportSelection()
{
    const int index = GetSelectedData();
    const auto& items = GetItems();
    const bool enabled = IsEnabled();
    if (index >= 0 && index < static_cast<int>(items.size())) {
        currentIndex = index;
        if (callback)
            callback(items[static_cast<std::size_t>(index)], enabled);
    } else if (callback) {
        // Without a usable selection the owner is given Day, but currentIndex keeps its value.
        callback(ZDurationFillPolicyType::Day(), enabled);
    }
}

void COrderDurationFillPolicyCombo::SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy)
{
    const int index = IndexOf(policy.policy);
    if (index < 0)
        return;
    // Kept until a rebuild can show it.
    if (GetCount() < 1) {
        currentIndex = index;
        return;
    }
    if (index == currentIndex || !IsItemAllowed(policy.policy))
        return;
    // Entry number and table index differ as soon as an earlier item is left out.
    const int entry = FindEntry(index);
    if (entry < 0)
        return;
    SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry));
    currentIndex = index;
    Invalidate();
}

void COrderDurationFillPolicyCombo::SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    disabled.clear();
    for (const ZDurationFillPolicyType& item : GetItems())
        if (!item.IsEnabled(enablements))
            disabled.insert(item);
    RebuildItems();
}

void COrderDurationFillPolicyCombo::EnableIcebergs(bool enabled)
{
    icebergsEnabled = enabled;
    RebuildItems();
}

std::vector<std::wstring> COrderDurationFillPolicyCombo::Texts()
{
    std::vector<std::wstring> texts;
    for (const ZDurationFillPolicyType& item : GetItems())
        texts.push_back(item.GetDisplayText());
    return texts;
}

SIZE COrderDurationFillPolicyCombo::GetPreferredSize(const LOGFONTW* font) { return GetSizeForTexts(font, Texts()); }
