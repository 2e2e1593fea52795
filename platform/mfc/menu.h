// CMenu: the class library's menu. Attach makes the object the menu's permanent one, so that its owner
// window's WM_MEASUREITEM and WM_DRAWITEM for the menu's owner-drawn items reach its virtual MeasureItem
// and DrawItem (CWnd routes them). The destructor destroys a menu still attached; Detach first to keep
// it.
#pragma once

#include "platform/core/cstring.h"
#include "platform/mfc/cmd_target.h"
#include "platform/window/menus.h"
#include "platform/window/owner_draw.h"

class CWnd;

class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;

    HMENU m_hMenu = nullptr;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU menu);
    static CMenu* FromHandlePermanent(HMENU menu);
    // The permanent menu holding an owner-drawn item of that id (its submenus included).
    static CMenu* FindPermanentOwnerDrawn(UINT id);

    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, LPCWSTR item = nullptr)
    {
        return ::AppendMenuW(m_hMenu, flags, idOrSubmenu, item);
    }
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, LPCWSTR item = nullptr)
    {
        return ::InsertMenuW(m_hMenu, position, flags, idOrSubmenu, item);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, LPCWSTR item = nullptr)
    {
        return ::ModifyMenuW(m_hMenu, position, flags, idOrSubmenu, item);
    }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
    UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    int GetMenuString(UINT item, LPWSTR buffer, int maxCount, UINT flags) const
    {
        return ::GetMenuStringW(m_hMenu, item, buffer, maxCount, flags);
    }
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

    // The owner-draw hooks of the menu's items; the defaults do nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT draw) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measure) {}
};
