/*
 * Fills a drop-down list with the stop actions the enablements leave over and tracks which one is
 * current. Each entry's item data is the action's position in GetItems, which ReportSelection uses
 * to get from the selection back to the action and SetStopAction to find the entry.
 * SetActionsAllowed takes effect at the next RebuildItems, whereas new enablements rebuild at
 * once. A rebuild does not run the callback.
 */
#include "panel/CStopActionCombo.h"

#include <algorithm>

#include "ordermodel/ZOrderType.h"

namespace {

// Relies on the eight actions being contiguous in the enum, from Z_STOP_ACTION to
// Z_QTS_TRAIL_STOP_LIMIT_ACTION.
bool IsStopAction(eZStopAction action) { return action >= Z_STOP_ACTION && action <= Z_QTS_TRAIL_STOP_LIMIT_ACTION; }

}  // namespace

const std::array<eZStopAction, 8>& CStopActionCombo::GetItems()
{
    static constexpr std::array<eZStopAction, 8> items{
        Z_STOP_ACTION,       Z_QTS_STOP_ACTION,       Z_STOP_LIMIT_ACTION,       Z_QTS_STOP_LIMIT_ACTION,
        Z_TRAIL_STOP_ACTION, Z_QTS_TRAIL_STOP_ACTION, Z_TRAIL_STOP_LIMIT_ACTION, Z_QTS_TRAIL_STOP_LIMIT_ACTION,
    };
    return items;
}

CStopActionCombo::CStopActionCombo(Callback callback, eZStopAction initial)
    : currentAction(initial), callback(std::move(callback))
{
}

void CStopActionCombo::RebuildItems()
{
    if (!m_hWnd)
        return;
    SendMessage(CB_RESETCONTENT);
    if (actionsAllowed) {
        const auto& items = GetItems();
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const eZStopAction action = items[static_cast<std::size_t>(i)];
            if (disabled.count(action))
                continue;
            const std::wstring text = ZOrderType(action).GetDisplayName();
            const auto entry = static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
            if (entry < 0)
                continue;
            // Positions are stored because entries shift: with Z_QTS_STOP_ACTION and
            // Z_STOP_LIMIT_ACTION disabled, Z_QTS_STOP_LIMIT_ACTION is added second, as entry 1 of
            // an unsorted list, but carries 3.
            SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(entry), i);
            if (action == currentAction)
                SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry));
        }
    }
    const int count = GetCount();
    // currentAction is left alone here, so an action that is only disabled for a while is selected
    // again by the rebuild that brings it back.
    if (count > 0 && static_cast<int>(SendMessage(CB_GETCURSEL)) < 0)
        SendMessage(CB_SETCURSEL, 0);
    Invalidate();
    Enable(count > 0);
}

void CStopActionCombo::ReportSelection()
{
    const int position = GetSelectedData();
    if (position < 0 || position >= static_cast<int>(GetItems().size()))
        return;
    // Stored before the callback, so GetCurrentAction already answers the new action inside it.
    currentAction = GetItems()[static_cast<std::size_t>(position)];
    if (callback)
        callback(currentAction);
}

void CStopActionCombo::SetStopAction(eZStopAction action)
{
    if (!IsStopAction(action))
        return;
    // Kept as current until a rebuild can show it.
    if (GetCount() < 1) {
        currentAction = action;
        return;
    }
    if (action == currentAction)
        return;
    const auto& items = GetItems();
    const int position = static_cast<int>(std::find(items.begin(), items.end(), action) - items.begin());
    const int entry = FindEntry(position);
    if (entry < 0)
        return;
    SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry));
    currentAction = action;
    Invalidate();
}

void CStopActionCombo::SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    // Starts from empty so that actions allowed again drop out of the set.
    disabled.clear();
    for (eZStopAction action : GetItems())
        if (!ZOrderType(action).IsEnabled(enablements, true, nullptr))
            disabled.insert(action);
    RebuildItems();
}

std::vector<std::wstring> CStopActionCombo::Texts()
{
    std::vector<std::wstring> texts;
    for (eZStopAction action : GetItems())
        texts.push_back(ZOrderType(action).GetDisplayName());
    return texts;
}

SIZE CStopActionCombo::GetPreferredSize(const LOGFONTW* font)
{
    if (GetCount() > 0)
        return ZSelectionReportingCombo::GetPreferredSize(font);
    return GetSizeForTexts(font, Texts());
}
