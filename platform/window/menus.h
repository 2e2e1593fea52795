// Menus: a model of items (strings, separators, owner-drawn items, submenus) with ids, check marks,
// states and column breaks, and TrackPopupMenu, which shows the menu in a popup window and runs a modal
// loop (platform::RunModalLoop, kind Menu) until an item is chosen or the menu is dismissed; the choice
// is posted to the owner as WM_COMMAND after the menu has closed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window/messages.h"

constexpr UINT MF_INSERT = 0x00000000;
constexpr UINT MF_CHANGE = 0x00000080;
constexpr UINT MF_APPEND = 0x00000100;
constexpr UINT MF_DELETE = 0x00000200;
constexpr UINT MF_REMOVE = 0x00001000;
constexpr UINT MF_BYCOMMAND = 0x00000000;
constexpr UINT MF_BYPOSITION = 0x00000400;
constexpr UINT MF_SEPARATOR = 0x00000800;
constexpr UINT MF_ENABLED = 0x00000000;
constexpr UINT MF_GRAYED = 0x00000001;
constexpr UINT MF_DISABLED = 0x00000002;
constexpr UINT MF_UNCHECKED = 0x00000000;
constexpr UINT MF_CHECKED = 0x00000008;
constexpr UINT MF_STRING = 0x00000000;
constexpr UINT MF_OWNERDRAW = 0x00000100;
constexpr UINT MF_POPUP = 0x00000010;
constexpr UINT MF_MENUBARBREAK = 0x00000020;
constexpr UINT MF_MENUBREAK = 0x00000040;
constexpr UINT MF_UNHILITE = 0x00000000;
constexpr UINT MF_HILITE = 0x00000080;
constexpr UINT MF_DEFAULT = 0x00001000;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

constexpr DWORD ERROR_MENU_ITEM_NOT_FOUND = 1456;

HMENU CreatePopupMenu();
HMENU CreateMenu();
// Destroys the menu and its submenus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// For MF_POPUP idOrSubmenu is the submenu (owned by the item from then on); for MF_OWNERDRAW item is
// the item data; otherwise item is the text.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR item);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR item);
// Replacing a submenu item destroys the submenu.
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCWSTR item);
// RemoveMenu keeps a submenu alive; DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Answers the previous check state (MF_CHECKED or MF_UNCHECKED), -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// Answers the previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
int GetMenuItemCount(HMENU menu);
// 0xFFFFFFFF for a submenu item or a missing position.
UINT GetMenuItemID(HMENU menu, int position);
// The item's flags; for a submenu item the high byte holds the submenu's item count. -1 when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies at most maxCount - 1 characters and the terminator; answers the count copied (the length with
// a null buffer).
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int maxCount, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
// The check-mark bitmap size: width in the low word, height in the high word.
LONG GetMenuCheckMarkDimensions();

// Shows a popup menu at a screen point (aligned by the TPM_ flags and kept on the work area of the
// point's monitor) owned by owner, sending it WM_MEASUREITEM for owner-drawn items first. A left click
// (or a right one with TPM_RIGHTBUTTON) on an enabled command item chooses it, a press outside the menu
// or Escape dismisses it; the arrow keys move the selection and Enter chooses. With TPM_RETURNCMD the
// chosen id is answered (0 for none) and nothing is posted; otherwise the answer is TRUE and the choice
// is posted to the owner as WM_COMMAND (id in the low word of wParam). One menu at a time.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
// The screen rectangle of an item of a menu that is being shown.
BOOL GetMenuItemRect(HWND owner, HMENU menu, UINT position, LPRECT rect);
// Dismisses the menu being tracked.
BOOL EndMenu();

namespace platform {

// The size of a string item's text; by default measured in the menu font (SPI_GETNONCLIENTMETRICS) by
// the text layer. Tests may install fixed sizes; an empty measurer puts the default back.
using MenuTextMeasurer = std::function<SIZE(const std::wstring&)>;
void SetMenuTextMeasurer(MenuTextMeasurer measurer);

// The menu window's class name (the window that shows a tracked menu).
constexpr const wchar_t* kMenuWindowClass = L"#32768";

// What a menu window shows, for its painting: the menu, its owner (which draws owner-drawn items), the
// item rectangles in the window's client coordinates (one per item, in menu order) and the selected
// item (-1 for none). False for a window that shows no menu.
struct MenuWindowLayout {
    HMENU menu = nullptr;
    HWND owner = nullptr;
    std::vector<RECT> items;
    int selected = -1;
};
bool GetMenuWindowLayout(HWND window, MenuWindowLayout* layout);

}  // namespace platform
