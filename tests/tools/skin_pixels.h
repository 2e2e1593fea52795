// The pixels of the drop-down skins as the visual loads them, for the tests of the combo boxes.
#pragma once

#include "platform/mfc/dc.h"
#include "tools/TPComboVisual.h"

namespace vexa::test {

inline COLORREF SkinPixel(UINT id, int x, int y)
{
    CBitmap* skin = LoadCachedBitmap(id, 0xFFFFFFFF);
    if (!skin)
        return CLR_INVALID;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(skin);
    const COLORREF c = dc.GetPixel(x, y);
    dc.SelectObject(old);
    return c;
}

}  // namespace vexa::test
