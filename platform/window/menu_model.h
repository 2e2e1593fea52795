// The menu objects behind HMENU (not for use outside platform/window).
#pragma once

#include <string>
#include <vector>

#include "platform/window/menus.h"

namespace platform::internal {

struct MenuItem {
    UINT flags = 0;  // MF_ type and state bits
    UINT id = 0;
    HMENU submenu = nullptr;
    std::wstring text;
    ULONG_PTR data = 0;  // the item data of an owner-drawn item

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsEnabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct Menu {
    std::vector<MenuItem> items;
};

Menu* FindMenu(HMENU menu);

// The menu and index that an item argument names (by position, or by command searching the submenus
// too); menu null when there is none.
struct ItemRef {
    Menu* menu = nullptr;
    std::size_t index = 0;
    MenuItem& Item() const { return menu->items[index]; }
};
ItemRef FindItem(HMENU menu, UINT item, UINT flags);

}  // namespace platform::internal
