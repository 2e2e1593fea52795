/*
 * Checks the two paint helpers, which draw into a memory DC and copy the result to the window when
 * they are destroyed, or hand out a direct DC when they don't buffer. BltPaintDC takes its box
 * from the window's update region, BltPaintDCForDC from the client area, with a DC the caller
 * supplies. Each test makes a white window, invalidates what it needs, and builds the painter in
 * an inner scope, so that checks inside the scope see the state before the copy and checks after
 * it see the result. The window procedure notes the DC and origin of the latest background erase
 * for the tests to compare.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/clock.h"
#include "platform/mfc/exceptions.h"
#include "platform/window/compositor.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"
#include "tools/BltPaintDC.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Reads what the painters decided.
template <typename Painter>
struct Probe : Painter {
    using Painter::Painter;
    // The members need this-> because they come from a base that depends on the template
    // parameter, where plain name lookup does not search.
    bool Buffered() const { return this->m_buffered; }
    bool ThroughBeginPaint() const { return this->m_paintsThroughBeginPaint; }
    RECT Box() const { return this->m_box; }
};

class BltPaintDCTest : public ::testing::Test {
protected:
    BltPaintDCTest()
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Procedure;
        wc.lpszClassName = L"BltPaintTest";
        RegisterClassExW(&wc);
        // The static window procedure reaches the running fixture through this pointer. The
        // destructor clears it before the members go, so an erase message arriving later gets the
        // default processing.
        current_ = this;
    }
    ~BltPaintDCTest() override { current_ = nullptr; }

    HWND Make(int width, int height)
    {
        const HWND w = CreateWindowExW(0, L"BltPaintTest", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                       nullptr, nullptr, nullptr);
        // Pumping first lets the default processing handle the paint caused by showing the window,
        // so a test starts with no update region beyond what it invalidates itself. The fill must
        // come afterwards and is needed because the erase handler draws nothing.
        platform::PumpMessages();
        Fill(w, RECT{0, 0, width, height}, kWhite);
        return w;
    }
    static void Fill(HWND w, RECT r, COLORREF colour)
    {
        HDC dc = GetDC(w);
        HBRUSH b = CreateSolidBrush(colour);
        FillRect(dc, &r, b);
        DeleteObject(b);
        ReleaseDC(w, dc);
    }
    static COLORREF At(HWND w, int x, int y)
    {
        HDC dc = GetDC(w);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(w, dc);
        return c;
    }

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ERASEBKGND && current_) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            current_->eraseDc_ = dc;
            POINT origin{};
            GetWindowOrgEx(dc, &origin);
            // The origin is saved at the time of the message, as the painter's DC may have a
            // different one by the time a test looks.
            current_->eraseOrigin_ = origin;
            return 1;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    platform::ScopedManualClock clock_;
    platform::ScopedDesktop desktop_;
    std::optional<HDC> eraseDc_;
    POINT eraseOrigin_{};
    static BltPaintDCTest* current_;
};

BltPaintDCTest* BltPaintDCTest::current_ = nullptr;

TEST_F(BltPaintDCTest, BuffersTheUpdateBoxAndShowsItAfterDestruction)
{
    const HWND w = Make(200, 200);
    const RECT part{40, 50, 100, 90};
    InvalidateRect(w, &part, TRUE);
    {
        Probe<BltPaintDC> paint(w, FALSE);
        ASSERT_TRUE(paint.Buffered());
        EXPECT_EQ(paint.Box(), part);
        EXPECT_EQ(paint.m_ps.rcPaint, part);
        EXPECT_TRUE(paint.m_ps.fErase);
        // The erase came first, with the memory DC, whose origin was already at the box's corner.
        ASSERT_TRUE(eraseDc_);
        EXPECT_EQ(*eraseDc_, paint.m_hDC);
        EXPECT_EQ(eraseOrigin_, (POINT{40, 50}));
        RECT update;
        EXPECT_FALSE(GetUpdateRect(w, &update, FALSE)) << "the region was validated";
        // Client point (40, 50) is the bitmap's first pixel; the window shows nothing yet.
        EXPECT_TRUE(SetPixelV(paint.m_hDC, 40, 50, kRed));
        // With the origin at (40, 50), client point (40, 50) lands on bitmap pixel 40 - 40, 50 -
        // 50, which is (0, 0). Setting the origin to zero reads the bitmap in its own coordinates;
        // it is put back before the painter's destructor runs.
        HDC mem = paint.m_hDC;
        POINT origin{};
        SetWindowOrgEx(mem, 0, 0, &origin);
        EXPECT_EQ(GetPixel(mem, 0, 0), kRed);
        SetWindowOrgEx(mem, origin.x, origin.y, nullptr);
        EXPECT_EQ(At(w, 40, 50), kWhite);
    }
    EXPECT_EQ(At(w, 40, 50), kRed);
    EXPECT_EQ(platform::DesktopPixel(40, 50), kRed);
}

TEST_F(BltPaintDCTest, OnlyTheUpdateRegionChangesOnScreen)
{
    const HWND w = Make(200, 200);
    const RECT a{10, 10, 30, 30}, b{60, 60, 80, 80};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    {
        Probe<BltPaintDC> paint(w, FALSE);
        // The box is the bounding rectangle of both squares. The fill covers all of it, so the
        // white pixel at (45, 45) shows that the final copy is clipped to the region rather than
        // to the box.
        EXPECT_EQ(paint.Box(), (RECT{10, 10, 80, 80}));
        const RECT all{0, 0, 200, 200};
        HBRUSH blue = CreateSolidBrush(kBlue);
        FillRect(paint.m_hDC, &all, blue);
        DeleteObject(blue);
    }
    EXPECT_EQ(At(w, 15, 15), kBlue);
    EXPECT_EQ(At(w, 70, 70), kBlue);
    EXPECT_EQ(At(w, 45, 45), kWhite) << "inside the box but outside the region";
}

TEST_F(BltPaintDCTest, NoUpdateRegionPaintsThroughBeginPaint)
{
    // Nothing is invalid after Make, so there is no box to buffer, and even the force flag does
    // not change that.
    const HWND w = Make(100, 100);
    Probe<BltPaintDC> paint(w, TRUE);
    EXPECT_FALSE(paint.Buffered());
    EXPECT_TRUE(paint.ThroughBeginPaint());
    EXPECT_TRUE(paint.m_hDC);
}

TEST_F(BltPaintDCTest, BoxesAboveAMegapixelNeedTheForceFlag)
{
    // The window is larger than every box below, so none is cut down by the client area. The limit
    // is inclusive: 1024 x 1024 = 1048576 pixels are buffered, 1025 x 1024 = 1049600 are not
    // unless forced.
    const HWND w = Make(1100, 1100);
    struct Case {
        RECT box;
        BOOL force;
        bool buffered;
    } cases[] = {
        {{0, 0, 1024, 1024}, FALSE, true},
        {{0, 0, 1025, 1024}, FALSE, false},
        {{0, 0, 1025, 1024}, TRUE, true},
    };
    for (const auto& c : cases) {
        // Without this, an area left invalid earlier would be joined to the next case's box.
        ValidateRect(w, nullptr);
        InvalidateRect(w, &c.box, FALSE);
        Probe<BltPaintDC> paint(w, c.force);
        EXPECT_EQ(paint.Buffered(), c.buffered) << c.box.right << " force " << c.force;
    }
}

TEST_F(BltPaintDCTest, ForDcBuffersTheClientAreaAndLeavesTheGivenDcAlone)
{
    const HWND w = Make(120, 80);
    HDC given = GetDC(w);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HGDIOBJ before = SelectObject(given, font);
    {
        Probe<BltPaintDCForDC> paint(w, given, TRUE);
        ASSERT_TRUE(paint.Buffered());
        // No part of the window is invalid here, so the box comes from the client area and not
        // from an update region.
        EXPECT_EQ(paint.Box(), (RECT{0, 0, 120, 80}));
        EXPECT_NE(paint.m_hDC, given);
        ASSERT_TRUE(eraseDc_);
        EXPECT_EQ(*eraseDc_, paint.m_hDC);
        const RECT r{5, 5, 15, 15};
        HBRUSH red = CreateSolidBrush(kRed);
        FillRect(paint.m_hDC, &r, red);
        DeleteObject(red);
        EXPECT_EQ(GetPixel(given, 6, 6), kWhite);
    }
    EXPECT_EQ(GetPixel(given, 6, 6), kRed);
    EXPECT_EQ(GetCurrentObject(given, OBJ_FONT), font) << "the caller's selection is untouched";
    SelectObject(given, before);
    EXPECT_EQ(ReleaseDC(w, given), 1) << "the given DC is still valid";
}

TEST_F(BltPaintDCTest, ForDcUnbufferedDrawsIntoTheGivenDcWithoutBeginPaint)
{
    const HWND w = Make(1100, 1000);  // 1.1 million pixels: not buffered without the force flag
    const RECT part{0, 0, 10, 10};
    InvalidateRect(w, &part, FALSE);
    HDC given = GetDC(w);
    {
        Probe<BltPaintDCForDC> paint(w, given, FALSE);
        EXPECT_FALSE(paint.Buffered());
        EXPECT_FALSE(paint.ThroughBeginPaint());
        EXPECT_EQ(paint.m_hDC, given);
        // The point lies far outside the invalid 10 x 10 corner, so its colour also shows that
        // drawing is not clipped to the update region.
        SetPixelV(paint.m_hDC, 500, 500, kBlue);
        EXPECT_EQ(GetPixel(given, 500, 500), kBlue) << "drawn straight into the given DC";
    }
    RECT update;
    EXPECT_TRUE(GetUpdateRect(w, &update, FALSE)) << "no second BeginPaint validated the window";
    ReleaseDC(w, given);
}

TEST_F(BltPaintDCTest, AnAllZeroBoxIsNeverBufferedAndNoDcRaises)
{
    // A window of no size has the client rectangle 0, 0, 0, 0, which the force flag cannot make
    // bufferable. With a null DC as well there is nothing to draw on, and the constructor throws.
    const HWND empty = Make(0, 0);
    HDC given = GetDC(empty);
    {
        Probe<BltPaintDCForDC> paint(empty, given, TRUE);
        EXPECT_FALSE(paint.Buffered());
    }
    ReleaseDC(empty, given);
    EXPECT_THROW(BltPaintDCForDC(empty, nullptr, TRUE), CResourceException);
}

}  // namespace
