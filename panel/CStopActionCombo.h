// CStopActionCombo: the drop-down list of the special-properties row in which the trader chooses the
// view's default stop action (stop or stop-limit, each plain, trailing, quantity-triggered or both). The
// items are named after the order type of each action; the actions the order-options enablements do not
// allow are left out, and with actions not allowed (bonds, no contract type) the list is empty and the
// window disabled.
//
// The current action is the one last set from outside or chosen by the trader. An action set before the
// window exists or while the list is empty is kept as current, so the next rebuild shows it. A rebuild
// that cannot show the current action shows the first entry without changing the current action or
// reporting. The trader's choice is reported when the list closes (also unchanged) and when the closed
// list's selection changes.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ordermodel/OMTypes.h"
#include "panel/ZSelectionReportingCombo.h"

class CStopActionCombo : public ZSelectionReportingCombo {
public:
    using Callback = std::function<void(eZStopAction)>;

    // The eight actions in display order; the item data of a list entry is its position here.
    static const std::array<eZStopAction, 8>& GetItems();

    CStopActionCombo(Callback callback, eZStopAction initial);

    // Stored; the list is not rebuilt.
    void SetActionsAllowed(bool allowed) { actionsAllowed = allowed; }
    // Refills the list (nothing without a window).
    void RebuildItems();
    eZStopAction GetCurrentAction() const { return currentAction; }

    // With entries in the list, the base size; with none, the larger of the base size and the size of
    // all eight names in the scaled font.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }

    // Selects the action without reporting; an action outside the eight, or one the list does not
    // hold, changes nothing.
    void SetStopAction(eZStopAction action) override;
    void SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;

private:
    void ReportSelection() override;
    static std::vector<std::wstring> Texts();

    eZStopAction currentAction;
    Callback callback;
    std::set<eZStopAction> disabled;
    bool actionsAllowed = true;
};
