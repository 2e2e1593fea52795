// Pictures for the drag images' tests: 32-bit bitmaps from raw words (top row first, the top byte
// included) or filled with a colour around a rectangle of another.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gridtest {

class Picture {
public:
    Picture(int width, int height, const std::vector<std::uint32_t>& words)
        : bitmap(CreateBitmap(width, height, 1, 32, words.data()))
    {
    }
    Picture(int width, int height, COLORREF fill, const RECT& square, COLORREF squareColour)
        : bitmap(CreateBitmap(width, height, 1, 32, nullptr))
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT all{0, 0, width, height};
        HBRUSH background = CreateSolidBrush(fill), inside = CreateSolidBrush(squareColour);
        FillRect(dc, &all, background);
        FillRect(dc, &square, inside);
        DeleteObject(background);
        DeleteObject(inside);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    ~Picture() { DeleteObject(bitmap); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HBITMAP bitmap;
};

}  // namespace gridtest
