// ZSelectionReportingCombo: the part the special-properties combos share: the trader's choice is
// reported when the drop-down list closes (also when it did not change) and when the selection of the
// closed list changes (arrow keys, the wheel), so that the combo never shows a value that its owner does
// not hold. Moving through the open list reports nothing.
#pragma once

#include <string>
#include <vector>

#include "controls/ZComboGradient.h"

class ZSelectionReportingCombo : public ZComboGradient {
public:
    BEGIN_MSG_MAP(ZSelectionReportingCombo)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_CLOSEUP, OnCloseUp)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_SELCHANGE, OnSelChange)
        CHAIN_MSG_MAP(ZComboGradient)
    END_MSG_MAP()

    // The list holds at least one entry (false without a window).
    bool HasItems() const { return GetCount() > 0; }

protected:
    // Reports the selected entry to the owner.
    virtual void ReportSelection() = 0;
    // The item data of the selected entry; -1 without a selection.
    int GetSelectedData() const;
    // The list entry whose item data is data; -1 when there is none.
    int FindEntry(int data) const;
    int GetCount() const;
    // The larger of the base size and the size of the texts in the scaled font, width and height apart.
    SIZE GetSizeForTexts(const LOGFONTW* font, const std::vector<std::wstring>& texts);

private:
    // The report with the window's redrawing stopped, then the repaint of the base and one full redraw.
    LRESULT OnCloseUp(WORD, WORD, HWND, BOOL& handled);
    LRESULT OnSelChange(WORD, WORD, HWND, BOOL& handled);
};
