/*
 * Keeps the tab row's width out of the fit and searches upward for the largest font size whose
 * view fits a height.
 */
#include "shell/ZPositionMgr.h"

SIZE ZPositionMgr::AdjustSize(EZCtrlType kind, SIZE size)
{
    if (kind == eTabRowCtrl)
        size.cx = 0;
    return size;
}

unsigned int FindViewFontSizeForHeight(IPositionMgr<EZCtrlType, unsigned int>& fitter, const LOGFONTW& font,
                                       unsigned int height, unsigned int lo, unsigned int hi, unsigned int rows,
                                       unsigned int extra, int dpi)
{
    LOGFONTW sized = font;
    for (unsigned int size = lo; size <= hi; ++size) {
        // A negative lfHeight asks for character height: 9 points at 96 dpi gives -12.
        sized.lfHeight = -MulDiv(static_cast<int>(size), dpi, 72);
        std::uint64_t total = extra;
        for (int kind = 0; kind < 6; ++kind)
            total += fitter.GetControlHeight(sized, static_cast<EZCtrlType>(kind), false);
        total += static_cast<std::uint64_t>(fitter.GetControlHeight(font, eLadderCtrl, false)) * rows;
        if (total > height)
            return size - 1;
        // Without this stop, ++size would wrap to 0 and the loop would never end.
        if (size == UINT32_MAX)
            break;
    }
    return hi + 1;
}
