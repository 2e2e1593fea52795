// CGXStaticEx: the static-text cell control of the working-orders grid. Cells of the icon column hold
// the icon's value (index + 256 when highlighted) and are drawn as that 16-pixel order icon, centred;
// cells of every other column are drawn as plain static text.
#pragma once

#include "platform/gridkit/grid_control.h"

class CGXStaticEx : public CGXStatic {
public:
    static constexpr int kIconSize = 16;

    // The column whose cells are icons.
    CGXStaticEx(CGXGridCore* grid, ROWCOL iconColumn) : CGXStatic(grid), iconColumn_(iconColumn) {}

    void Draw(CDC* dc, const RECT& rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
              const CGXStyle* standardStyle) override;

private:
    ROWCOL iconColumn_;
};
