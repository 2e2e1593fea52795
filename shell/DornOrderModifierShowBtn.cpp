/*
 * Keeps a button's caption and visibility in step with two flags that can be set before a window
 * is attached; a click passes through SetShown to the listener, then moves the focus.
 */
#include "shell/DornOrderModifierShowBtn.h"

#include "platform/window/window.h"

DornOrderModifierShowBtn::~DornOrderModifierShowBtn()
{
    if (IsWindow())
        DestroyWindow();
}

void DornOrderModifierShowBtn::Refresh()
{
    // Without a window the flags still hold the state for a later Refresh.
    if (!m_hWnd)
        return;
    ::SetWindowTextW(m_hWnd, (shown ? shownCaption : hiddenCaption).c_str());
    Show(visible);
}

void DornOrderModifierShowBtn::SetShown(bool value)
{
    shown = value;
    Refresh();
}

void DornOrderModifierShowBtn::Show(bool value)
{
    visible = value;
    if (m_hWnd)
        ShowWindow(value ? SW_SHOW : SW_HIDE);
}

LRESULT DornOrderModifierShowBtn::OnClicked(WORD, WORD, HWND, BOOL&)
{
    SetShown(!shown);
    if (listener)
        listener->OnOrderModifierShown(shown);
    ::SetFocus(shell);
    return 0;
}
