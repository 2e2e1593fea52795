// The caret: inverted pixels on its owner, shown while its hide count is 0, blinking on the clock, gone
// with its owner.
#include "tests/platform/window/window_fixture.h"

namespace vexa::test {
namespace {

COLORREF Pixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

TEST_F(WindowTest, TheCaretInvertsItsRectangleAndBlinksOnTheClock)
{
    const HWND hwnd = Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 30});
    HDC dc = GetDC(hwnd);
    RECT client{0, 0, 50, 30};
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(hwnd, dc);
    platform::PumpMessages();

    ASSERT_TRUE(CreateCaret(hwnd, nullptr, 2, 10));
    SetCaretPos(5, 4);
    EXPECT_EQ(Pixel(hwnd, 5, 4), RGB(255, 255, 255));  // created hidden
    ASSERT_TRUE(ShowCaret(hwnd));
    EXPECT_EQ(Pixel(hwnd, 6, 13), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(hwnd, 7, 4), RGB(255, 255, 255));  // two pixels wide
    POINT at{};
    GetCaretPos(&at);
    EXPECT_EQ(at, (POINT{5, 4}));

    platform::AdvanceAndPump(GetCaretBlinkTime());
    EXPECT_FALSE(platform::GetCaretInfo().drawn);
    EXPECT_EQ(Pixel(hwnd, 5, 4), RGB(255, 255, 255));
    platform::AdvanceAndPump(GetCaretBlinkTime());
    EXPECT_EQ(Pixel(hwnd, 5, 4), RGB(0, 0, 0));

    // Hidden twice, shown once: still hidden. Moving a shown caret takes its pixels along.
    HideCaret(hwnd);
    HideCaret(hwnd);
    ShowCaret(hwnd);
    EXPECT_FALSE(platform::GetCaretInfo().shown);
    EXPECT_EQ(Pixel(hwnd, 5, 4), RGB(255, 255, 255));
    ShowCaret(hwnd);
    SetCaretPos(20, 4);
    EXPECT_EQ(Pixel(hwnd, 5, 4), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(hwnd, 20, 4), RGB(0, 0, 0));
    EXPECT_FALSE(ShowCaret(Make(WS_POPUP, RECT{0, 0, 5, 5})));  // not the owner

    DestroyWindow(hwnd);
    EXPECT_EQ(platform::GetCaretInfo().owner, nullptr);
    EXPECT_FALSE(DestroyCaret());
}

}  // namespace
}  // namespace vexa::test
