// The support utilities that need the screen, fonts or the registry: the system menu font, the size of one
// screen and the screen cell that holds a window, and the exact box of the pixels a text paints.
#pragma once

#include "platform/gdi/gdi_types.h"

// The system's menu font: the non-client metrics' menu font, else the registry value "MenuFont" under
// HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics when it is a binary value of exactly the size of
// a LOGFONTW (its face name is cut to end in a NUL). False, with font untouched, when neither serves.
bool GetSystemMenuFont(LOGFONTW& font);

// The size of one screen when the system reports one wide or tall desktop made of several 4:3 monitors;
// computed once per process from the full-screen metrics. A width or height of 0 is answered as it is.
void GetSingleScreenSize(int& width, int& height);

// The screen cell of GetSingleScreenSize's size that holds the centre of the window's rectangle, kept
// inside the desktop rectangle. Without a window (and without the class library's main window, which
// this platform has none of) and while a screen dimension is 0, the desktop rectangle itself.
void GetWindowScreenRect(HWND window, RECT& rect);

// The smallest rectangle holding every pixel that DrawTextW paints for the text on one line with dc's
// current font, relative to the top-left corner of the drawn text (right and bottom exclusive);
// {0, 0, 0, 0} when nothing is painted, the plain text extent when the bits cannot be read.
RECT MeasureTextInkExtents(HDC dc, const wchar_t* text, int length);
