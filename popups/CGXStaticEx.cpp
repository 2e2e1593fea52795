/*
 * Draws a grid cell either as plain static text or, in the icon column, as a centred order icon
 * decoded from the cell's number. Icon cells bypass CGXStatic::Draw.
 */
#include "popups/CGXStaticEx.h"

#include <cwchar>

#include "grid/OrderIconSet.h"

void CGXStaticEx::Draw(CDC* dc, const RECT& rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
                       const CGXStyle* standardStyle)
{
    if (col != iconColumn_) {
        CGXStatic::Draw(dc, rect, row, col, style, standardStyle);
        return;
    }
    DrawBackground(dc, rect, style);
    const unsigned long value = std::wcstoul(style.GetValue(), nullptr, 10);
    // The low byte is the icon index and the next byte the highlight: 259 = 256 + 3 is icon 3,
    // highlighted. An index from kNone up leaves just the background.
    const int index = static_cast<int>(value & 0xFF);
    if (dc && dc->m_hDC && index < OrderIcon::kNone) {
        const OrderIcon icon(index, false, ((value >> 8) & 0xFF) != 0);
        const int x = rect.left + (rect.right - rect.left - kIconSize) / 2;
        const int y = rect.top + (rect.bottom - rect.top - kIconSize) / 2;
        OrderIconSet::Get(0).Draw(dc->m_hDC, x, y, icon, kIconSize, kIconSize);
    }
    CGXControl::Draw(dc, rect, row, col, style, standardStyle);
}
