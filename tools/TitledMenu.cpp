/*
 * Rewrites a popup menu's first item as an owner-drawn title bar, then sizes and paints it while
 * the menu is tracked. PrepareItems has to run first, because it leaves the title text and the row
 * height in members that MeasureItem reads. MeasureItem in turn stores the text height with which
 * DrawItem centres the title vertically. Both build the same menu font, so the measured extents
 * fit the painted text.
 */
#include "tools/TitledMenu.h"

#include <algorithm>
#include <cwchar>

#include "tools/SupportUtilities.h"

namespace {

constexpr UINT kBreaks = MF_MENUBREAK | MF_MENUBARBREAK;

// The menu font: the system's, else the icon-title font.
LOGFONTW MenuFont()
{
    LOGFONTW font{};
    if (!GetSystemMenuFont(font))
        SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0);
    return font;
}

}  // namespace

TitledMenu::TitledMenu(HMENU menu) { Attach(menu); }

TitledMenu::~TitledMenu()
{
    // CMenu's destructor destroys a menu that is still attached, so the caller's handle is
    // released first.
    Detach();
    if (restoreCursor_)
        SetCursorPos(cursor_.x, cursor_.y);
}

BOOL TitledMenu::PrepareItems(const POINT& cursor, BOOL restoreCursor)
{
    // Stored ahead of the early returns, so the destructor puts the cursor back even after a FALSE
    // result.
    cursor_ = cursor;
    restoreCursor_ = restoreCursor;
    if (!m_hMenu)
        return FALSE;
    HDC dc = ::GetDC(nullptr);
    if (!dc)
        return FALSE;
    LONG height = 0;
    // Runs from the last item to the first: an insertion at at + 1 shifts only items already
    // visited, and the buffer is read for item 0 last.
    for (int position = static_cast<int>(GetMenuItemCount()) - 1; position >= 0; --position) {
        const UINT at = static_cast<UINT>(position);
        const int length = GetMenuString(at, text_, kTextBufferSize, MF_BYPOSITION);
        if (length > 0) {
            SIZE extent{};
            GetTextExtentPoint32W(dc, text_, length, &extent);
            height = std::max(height, extent.cy);
        }
        height = std::max<LONG>(height, GetSystemMetrics(SM_CYMENU));
        const UINT state = GetMenuState(at, MF_BYPOSITION);
        if (!(state & MF_POPUP) && (state & kBreaks)) {
            // The break moves to a blank owner-drawn item after this one.
            const UINT kept = state & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR);
            ModifyMenu(at, MF_BYPOSITION | MF_STRING | kept, GetMenuItemID(position), text_);
            InsertMenu(at + 1, MF_BYPOSITION | MF_OWNERDRAW | MF_MENUBARBREAK | MF_DISABLED, 0, nullptr);
        }
    }
    // Item 0, whose text the buffer holds, is the title.
    const bool titlePopup = GetMenuState(0, MF_BYPOSITION) & MF_POPUP;
    ModifyMenu(0, MF_BYPOSITION | MF_OWNERDRAW | (titlePopup ? 0u : MF_DISABLED), 0, nullptr);
    auto separator = [&](UINT position) {
        // For a popup item the high byte of the state is its submenu's item count, so eight
        // entries give 0x0800, the same bit as MF_SEPARATOR; hence the MF_POPUP test. A missing
        // position yields -1.
        const UINT state = GetMenuState(position, MF_BYPOSITION);
        return state != static_cast<UINT>(-1) && (state & MF_SEPARATOR) && !(state & MF_POPUP);
    };
    if (separator(1)) {
        // Position 2 goes before 1, since removing 1 would renumber it.
        if (separator(2))
            RemoveMenu(2, MF_BYPOSITION);
        RemoveMenu(1, MF_BYPOSITION);
    }
    itemSize_.cy = height + 2;
    ::ReleaseDC(nullptr, dc);
    return TRUE;
}

void TitledMenu::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    titleWidth_ = 0;
    int textHeight = 0;
    CClientDC dc(nullptr);
    const LOGFONTW logFont = MenuFont();
    CFont font;
    font.CreateFontIndirect(&logFont);
    CFont* previous = dc.SelectObject(&font);
    if (text_[0]) {
        const SIZE extent = dc.GetTextExtent(text_, static_cast<int>(std::wcslen(text_)));
        titleWidth_ = extent.cx;
        textHeight = extent.cy;
    }
    dc.SelectObject(previous);
    const int check = static_cast<short>(LOWORD(GetMenuCheckMarkDimensions()));
    const int height = itemSize_.cy;
    // The cross takes a square at the right, and centred text needs equal room on both sides. With
    // a title 100 wide, height 22 and check mark 15, the width is 100 + 2 * 7 = 114.
    itemSize_.cx = titleWidth_ + 2 * (std::max(height, check) - check);
    measure->itemWidth = static_cast<UINT>(itemSize_.cx);
    measure->itemHeight = static_cast<UINT>(height);
    titleHeight_ = textHeight;
}

void TitledMenu::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (!(draw->itemAction & ODA_DRAWENTIRE))
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    const LOGFONTW logFont = MenuFont();
    CFont font;
    font.CreateFontIndirect(&logFont);
    CFont* previousFont = dc->SelectObject(&font);
    RECT clip;
    dc->GetClipBox(&clip);
    // Coordinates start at the DC's origin and the width comes from the clip box, not from rcItem.
    const int w = (clip.right - clip.left) - 2;
    const int h = itemSize_.cy - 1;

    const COLORREF previousBack = dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
    const COLORREF previousText = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const UINT previousAlign = dc->SetTextAlign(TA_CENTER);
    const RECT strip{1, 1, w - 1, h - 1};
    dc->ExtTextOut(w / 2, (h - titleHeight_) / 2, ETO_OPAQUE | ETO_CLIPPED, &strip, text_,
                   static_cast<UINT>(std::wcslen(text_)), nullptr);
    dc->MoveTo(0, h);
    dc->LineTo(w, h);

    // With w 200 and h 21, t is 7 and the cross spans x 186 to 193, y 7 to 14.
    const int t = h / 3;
    CPen cross(PS_INSIDEFRAME, 2, RGB(0, 0, 0));
    CPen* previousPen = dc->SelectObject(&cross);
    dc->MoveTo(w - h + t, t);
    dc->LineTo(w - t, h - t);
    dc->MoveTo(w - h + t, h - t);
    dc->LineTo(w - t, t);

    CPen light(PS_SOLID, 1, RGB(255, 255, 255));
    dc->SelectObject(&light);
    dc->MoveTo(1, h - 1);
    dc->LineTo(1, 1);
    dc->LineTo(w - 1, 1);
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    dc->SelectObject(&shadow);
    dc->MoveTo(w - 1, 2);
    dc->LineTo(w - 1, h - 1);
    dc->LineTo(0, h - 1);

    // The local pens and font must be out of the DC before their destructors delete them.
    dc->SelectObject(previousPen);
    dc->SelectObject(previousFont);
    dc->SetBkColor(previousBack);
    dc->SetTextColor(previousText);
    dc->SetTextAlign(previousAlign);
}
