// FontScale: a font size in percent of a given font, bounded by a smallest and a largest point size.
// Buttons, labels, combos and the caption markup scale their fonts with it.
#pragma once

#include "platform/gdi/gdi_types.h"

struct FontScale {
    int percent = 100;  // 100: unscaled
    int minSize = 0;    // the smallest point size
    int maxSize = -1;   // the largest point size; -1: no upper bound

    // The default {100, 0, -1} leaves a font unchanged.
    bool IsIdentity() const { return *this == FontScale{}; }

    // MulDiv(points, percent, 100), raised to minSize and then lowered to maxSize, both compared as
    // unsigned 32-bit numbers (so -1 as maxSize is no bound, and maxSize wins over a larger minSize).
    int ScalePointSize(int points) const;

    // The font with its height scaled through points at the vertical resolution logPixelsY; every
    // other field is kept. The identity gives the font unchanged.
    LOGFONTW Apply(const LOGFONTW& font, int logPixelsY) const;
    // The same at the resolution of the window's device context, or of the screen without a window.
    LOGFONTW Apply(const LOGFONTW& font, HWND window) const;

    friend bool operator==(const FontScale&, const FontScale&) = default;
};
