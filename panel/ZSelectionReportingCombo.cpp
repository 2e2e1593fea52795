/*
 * Reads a combo box's entries through window messages and decides when its selection goes to the
 * owner through ReportSelection. Closing the list reports, while a selection change reports just
 * when the list is not dropped down. Both handlers save the window handle before the report,
 * because the owner may end the window during it, and compare the handle afterwards before they
 * touch the window again.
 */
#include "panel/ZSelectionReportingCombo.h"

#include <algorithm>

int ZSelectionReportingCombo::GetSelectedData() const
{
    if (!m_hWnd)
        return -1;
    const auto selected = static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0));
    if (selected < 0)
        return -1;
    return static_cast<int>(::SendMessageW(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
}

int ZSelectionReportingCombo::FindEntry(int data) const
{
    const int count = GetCount();
    // If several entries carry the same data, the lowest index wins.
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(::SendMessageW(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data)
            return i;
    return -1;
}

int ZSelectionReportingCombo::GetCount() const
{
    return m_hWnd ? static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0)) : 0;
}

SIZE ZSelectionReportingCombo::GetSizeForTexts(const LOGFONTW* font, const std::vector<std::wstring>& texts)
{
    const SIZE base = ZComboGradient::GetPreferredSize(font);
    const SIZE measured = MeasureTexts(font, texts);
    return SIZE{std::max(base.cx, measured.cx), std::max(base.cy, measured.cy)};
}

LRESULT ZSelectionReportingCombo::OnCloseUp(WORD code, WORD id, HWND control, BOOL& handled)
{
    const HWND window = m_hWnd;
    SetRedraw(FALSE);
    ReportSelection();
    // The owner may have destroyed the combo while it took the report.
    if (!::IsWindow(window) || m_hWnd != window)
        return 0;
    // Called directly because handled is set to TRUE below, which keeps the message from reaching
    // the chained ZComboGradient map.
    OnRepaintingNotification(code, id, control, handled);
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    handled = TRUE;
    return 0;
}

LRESULT ZSelectionReportingCombo::OnSelChange(WORD, WORD, HWND, BOOL& handled)
{
    const HWND window = m_hWnd;
    if (!SendMessage(CB_GETDROPPEDSTATE))
        ReportSelection();
    // The base repaints a combo that is still there.
    handled = ::IsWindow(window) && m_hWnd == window ? FALSE : TRUE;
    return 0;
}
