// ZPanelColors: the table of 36 colours that containers hand to their children through
// IZControl::SetColors. Each receiver reads only its own entries.
#pragma once

#include <array>

#include "platform/core/colorref.h"

struct ZPanelColors {
    static constexpr int kCount = 36;

    // Entries the controls of this toolkit read.
    enum Entry : int {
        kBackground = 0,        // panels, labels, combo boxes, tab strips, indicators
        kButtonBase = 1,        // base colour of buttons
        kEditBackground = 6,    // the quantity edit
        kText = 10,             // button captions, label text, the quantity edit's text
        kPressedText = 11,      // caption of a pressed or checked button
        kDisabledText = 12,     // caption of a disabled button
        kDisabledShadow = 13,   // raised shadow of a disabled caption
        kTabStripFirst = 14,    // the tab strip, entries 14 to 22
        kChangeUp = 23,         // change-for-day field, green
        kChangeDown = 24,       // change-for-day field, red
        kComboList = 28,        // combo boxes (with entry 0)
        kUnderlyingFirst = 31,  // underlying-price field, entries 31 to 35
    };

    // The default table of the views.
    ZPanelColors();

    COLORREF& operator[](int index) { return colors.at(index); }
    COLORREF operator[](int index) const { return colors.at(index); }
    friend bool operator==(const ZPanelColors&, const ZPanelColors&) = default;

    std::array<COLORREF, kCount> colors;
};
