/*
 * Wraps the popup grid window as a menu: it supplies a ZMenuGrid and its colours, passes item
 * calls on to that grid and tells the owner window when the menu hides. Show must come before
 * AddItem and SetItemText, which need the grid.
 */
#include "popups/ZMenuPopupWnd.h"

ZMenuPopupWnd::ZMenuPopupWnd(int columnCount, bool destroyOnClose, const std::wstring& title)
    : ZPopupGridWnd(columnCount)
{
    destroyOnClose_ = destroyOnClose;
    title_ = title;
}

void ZMenuPopupWnd::CreateGrid(int columnCount) { MakeGrid<ZMenuGrid>(columnCount); }

void ZMenuPopupWnd::ApplyGridStyle()
{
    // The position is the set number ZMenuGrid asks for: 0 normal, 1 selected, 2 hovered.
    SetGridColorSets({ZGridColorSet(0xE9E9E9, 0x333333, 0xE9E9E9), ZGridColorSet(0x858585, 0xFFFFFF, 0x858585),
                      ZGridColorSet(0xDDDDDD, 0x333333, 0xA2A2A2), ZGridColorSet(0x858585, 0xFFFFFF, 0x858585),
                      ZGridColorSet(0x858585, 0xFFFFFF, 0x858585)});
}

void ZMenuPopupWnd::Show(int x, int y, HWND ownerWindow)
{
    // A menu whose window exists is left as it is, its owner window included.
    if (::IsWindow(m_hWnd))
        return;
    ZPopupGridWnd::Show(x, y, ownerWindow);
    ownerWindow_ = ownerWindow;

    // The button never gets a window font: its own description, in bold. Its next place is the caption's
    // right end, from the popup's next size change.
    CFlatHoverBtn& button = GetCloseButton();
    button.SetText(L"X");
    LOGFONTW font = button.GetLogFont();
    font.lfWeight = FW_BOLD;
    button.SetFont(font);
    if (!button.m_hWnd)
        return;
    SIZE preferred{};
    button.GetPreferredSize(preferred, false);
    RECT r{};
    button.GetWindowRect(&r);
    // The preferred width replaces the old one, while height, position and stacking order stay.
    button.SetWindowPos(nullptr, 0, 0, preferred.cx, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ZMenuPopupWnd::Hide(bool destroy)
{
    ZPopupGridWnd::Hide(destroy);
    if (ownerWindow_)
        ::SendMessageW(ownerWindow_, WM_MENU_HIDDEN, 0, 0);
}

int ZMenuPopupWnd::AddItem(UINT message, bool reuse)
{
    ZMenuGrid* grid = GetMenuGrid();
    // 0 is also what the grid answers while it has no window.
    return grid ? grid->AddItem(message, reuse) : 0;
}

int ZMenuPopupWnd::SetItemText(unsigned row, unsigned column, const std::wstring& text)
{
    ZMenuGrid* grid = GetMenuGrid();
    return grid ? grid->SetItemText(row, column, text) : -1;
}
