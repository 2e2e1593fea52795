// Canvas: a memory DC with a 32-bit bitmap selected, filled with one colour, for pixel read-back tests.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/gdi/gdi.h"

namespace vexa::test {

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : width_(width), height_(height)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
        Fill(fill);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fill(COLORREF colour)
    {
        const RECT all{0, 0, width_, height_};
        HBRUSH b = CreateSolidBrush(colour);
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    // The raw 32-bit words of the bitmap, top row first, top byte included.
    std::vector<DWORD> Words() const
    {
        std::vector<DWORD> bits(static_cast<size_t>(width_ * height_));
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size() * 4), bits.data());
        return bits;
    }
    DWORD Word(int x, int y) const { return Words()[static_cast<size_t>(y * width_ + x)]; }
    // The smallest rectangle holding every pixel that differs from colour ({0,0,0,0} when none does).
    RECT InkBox(COLORREF background) const
    {
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (At(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.right == 0 ? RECT{0, 0, 0, 0} : box;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;

private:
    int width_;
    int height_;
};

}  // namespace vexa::test
