// The support utilities that need the screen, fonts or the registry: the system menu font, the size of one
// screen and the screen cell that holds a window, and the exact box of the pixels a text paints.
#pragma once

#include "platform/gdi/gdi_types.h"

// The smallest rectangle holding every pixel that DrawTextW paints for the text on one line with dc's
// current font, relative to the top-left corner of the drawn text (right and bottom exclusive);
// {0, 0, 0, 0} when nothing is painted, the plain text extent when the bits cannot be read.
RECT MeasureTextInkExtents(HDC dc, const wchar_t* text, int length);
