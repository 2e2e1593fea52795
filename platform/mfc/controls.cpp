/*
 * Passes the owner-draw messages that a parent hands back to the control's virtual members, and
 * leaves other messages to CWnd. It also holds the text getters that need a buffer prepared.
 */
#include "platform/mfc/controls.h"

#include <string>

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_COMPAREITEM:
        // CompareItem runs only when there is somewhere to put its answer.
        if (result)
            *result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
}

void CComboBox::GetLBText(int index, CString& text) const
{
    const int length = GetLBTextLen(index);
    // CB_ERR is -1; without this test the buffer size below would come to 0.
    if (length < 0) {
        text = L"";
        return;
    }
    // The extra character is for the terminator that CB_GETLBTEXT writes.
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    GetLBText(index, buffer.data());
    text = buffer.c_str();
}

int CEdit::GetLine(int line, LPWSTR buffer, int maxCount) const
{
    // EM_GETLINE reads the buffer's capacity from its first word, so the buffer needs room for
    // that before the message is sent.
    if (!buffer || maxCount <= 0)
        return 0;
    *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(std::min(maxCount, 0xFFFF));
    return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}
