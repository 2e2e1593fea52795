// ZMenuPopupWnd: the grid popup menu, a popup grid window hosting a ZMenuGrid in the menu colours. The
// owner window given to Show receives the items' messages (from the grid) and, after every Hide, the
// notice WM_MENU_HIDDEN; a choice sends it twice (once for the choice, once for the focus loss that
// follows), so owners take it idempotently.
//
// Items need the grid, which exists from the first Show on: callers add items after showing. A menu
// that is not destroyed on close keeps its window, rows and item messages between showings; one that is
// destroyed on close starts each Show with an empty menu.
#pragma once

#include <string>

#include "popups/ZMenuGrid.h"
#include "popups/ZPopupGridWnd.h"

class ZMenuPopupWnd : public ZPopupGridWnd {
public:
    static constexpr UINT WM_MENU_HIDDEN = 0x1407;

    ZMenuPopupWnd(int columnCount, bool destroyOnClose, const std::wstring& title);

    // A ZMenuGrid, once, in the menu colour sets.
    void CreateGrid(int columnCount) override;
    void ApplyGridStyle() override;
    // The base's Show; then the owner window is kept and the close button reads "X" in bold.
    void Show(int x, int y, HWND ownerWindow) override;
    // The base's Hide, then WM_MENU_HIDDEN to the owner window, also when nothing was visible.
    void Hide(bool destroy) override;
    // The menu grid's operations; 0 and -1 without a grid.
    virtual int AddItem(UINT message, bool reuse);
    virtual int SetItemText(unsigned row, unsigned column, const std::wstring& text);

    ZMenuGrid* GetMenuGrid() const { return static_cast<ZMenuGrid*>(grid_.get()); }
    HWND GetOwnerWindow() const { return ownerWindow_; }

private:
    HWND ownerWindow_ = nullptr;
};
