/*
 * Serves the system colours and their brushes from two process-wide tables that share one index.
 * Colours start from built-in defaults, while a brush is made only when first asked for and its
 * handle is then reused. SetSysColors writes both tables, so a handle already given out follows
 * the new colour. Nothing here locks the tables.
 */
#include <array>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"

namespace {

// The highest index plus one, which sizes both tables and bounds the index checks.
constexpr int kColorCount = COLOR_MENUBAR + 1;

std::array<COLORREF, kColorCount>& Colors()
{
    // The position in this list is the COLOR_ index, so the entries must keep their order, the
    // unnamed one at 25 included.
    static std::array<COLORREF, kColorCount> colors = {
        RGB(212, 208, 200),  // COLOR_SCROLLBAR
        RGB(58, 110, 165),   // COLOR_BACKGROUND
        RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
        RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
        RGB(212, 208, 200),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
        RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
        RGB(128, 128, 128),  // COLOR_APPWORKSPACE
        RGB(10, 36, 106),    // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(212, 208, 200),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
        RGB(64, 64, 64),     // COLOR_3DDKSHADOW
        RGB(212, 208, 200),  // COLOR_3DLIGHT
        RGB(0, 0, 0),        // COLOR_INFOTEXT
        RGB(255, 255, 225),  // COLOR_INFOBK
        RGB(181, 181, 181),  // 25 (unnamed)
        RGB(0, 0, 128),      // COLOR_HOTLIGHT
        RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
        RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
        RGB(49, 106, 197),   // COLOR_MENUHILIGHT
        RGB(236, 233, 216),  // COLOR_MENUBAR
    };
    return colors;
}

// One brush per system colour, made on first use and replaced when the colour changes.
std::array<HBRUSH, kColorCount>& Brushes()
{
    static std::array<HBRUSH, kColorCount> brushes{};
    return brushes;
}

}  // namespace

DWORD GetSysColor(int index)
{
    if (index < 0 || index >= kColorCount)
        return 0;
    return Colors()[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= kColorCount)
        return nullptr;
    // A reference into the table, so that the assignment below stores the handle for later calls.
    HBRUSH& b = Brushes()[static_cast<std::size_t>(index)];
    if (!b) {
        auto brush = std::make_shared<platform::gdi::BrushObject>();
        brush->color = GetSysColor(index);
        brush->MarkStock();
        b = static_cast<HBRUSH>(platform::gdi::AddObject(std::move(brush)));
    }
    return b;
}

BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors)
{
    // A count of 0 succeeds even with null arrays, as neither is read.
    if (count < 0 || (count > 0 && (!indexes || !colors)))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        const int index = indexes[i];
        // An index out of range is skipped without failing the call; the other pairs still apply.
        if (index < 0 || index >= kColorCount)
            continue;
        // Only the three colour bytes are kept, as in the brush below.
        Colors()[static_cast<std::size_t>(index)] = colors[i] & 0x00FFFFFF;
        // The brush object is recoloured in place and its handle stays the same. A brush not made
        // yet needs nothing here: GetSysColorBrush reads the table when it makes one.
        if (auto* b = platform::gdi::FindBrush(Brushes()[static_cast<std::size_t>(index)]))
            b->color = colors[i] & 0x00FFFFFF;
    }
    return TRUE;
}
