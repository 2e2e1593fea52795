// Text drawn with coordinates near the ends of the int range: every call draws on a small surface exactly
// what an equivalent call with small coordinates draws there, and nothing else.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/platform/gdi/far_origins.h"
#include "tests/platform/text/font_helpers.h"

namespace {

using vexa::test::Canvas;
using vexa::test::Far;
using vexa::test::FarOrigins;
using vexa::test::MakeFont;
using vexa::test::SelectedFont;

constexpr int kSize = 24;
constexpr const wchar_t* kText = L"Ab1";

void Text(HDC dc, int x, int y, UINT align = TA_LEFT | TA_TOP)
{
    SetTextAlign(dc, align);
    TextOutW(dc, x, y, kText, 3);
}

// The left and top DrawText centres a text of the extent in a rectangle from lo to hi, in 64 bits.
int Centred(long long lo, long long hi, long long extent) { return static_cast<int>(lo + (hi - lo - extent) / 2); }

struct Case {
    std::string name;
    std::function<void(HDC)> far;    // the call at the ends of the int range
    std::function<void(HDC)> plain;  // what it must draw, with small coordinates
};

std::vector<Case> Cases(SIZE extent)
{
    const int lo = INT_MIN, hi = INT_MAX;
    return {
        // A caption layout's row placed at the very end (a row spacing of a long run of digits).
        {"TextOut on the last row of the range", [=](HDC dc) { Text(dc, 0, hi); }, [](HDC) {}},
        {"TextOut at the first point of the range", [=](HDC dc) { Text(dc, lo, lo); }, [](HDC) {}},
        {"TextOut on the bottom at the top end", [=](HDC dc) { Text(dc, 2, lo, TA_BOTTOM); }, [](HDC) {}},
        {"TextOut ending at the right end", [=](HDC dc) { Text(dc, hi, 2, TA_RIGHT); }, [](HDC) {}},
        {"TextOut centred at the left end", [=](HDC dc) { Text(dc, lo, 2, TA_CENTER); }, [](HDC) {}},
        {"TextOut moved by the origins",
         [](HDC dc) {
             FarOrigins(dc);
             Text(dc, Far(2), Far(3));
         },
         [](HDC dc) { Text(dc, 2, 3); }},
        {"TextOut on the baseline moved by the origins",
         [](HDC dc) {
             FarOrigins(dc);
             Text(dc, Far(20), Far(18), TA_RIGHT | TA_BASELINE);
         },
         [](HDC dc) { Text(dc, 20, 18, TA_RIGHT | TA_BASELINE); }},
        {"ExtTextOut filling a rectangle over the whole range",
         [=](HDC dc) {
             const RECT r{lo, lo, hi, hi};
             ExtTextOutW(dc, 2, 2, ETO_OPAQUE, &r, kText, 3, nullptr);
         },
         [](HDC dc) {
             const RECT r{-5, -5, 50, 50};
             ExtTextOutW(dc, 2, 2, ETO_OPAQUE, &r, kText, 3, nullptr);
         }},
        {"ExtTextOut with advances up to the range",
         [=](HDC dc) {
             const INT dx[3] = {hi, hi, hi};
             SetBkMode(dc, OPAQUE);
             ExtTextOutW(dc, 2, 2, 0, nullptr, kText, 3, dx);
         },
         [](HDC dc) {
             const INT dx[3] = {100, 100, 100};
             SetBkMode(dc, OPAQUE);
             ExtTextOutW(dc, 2, 2, 0, nullptr, kText, 3, dx);
         }},
        {"DrawText centred in a rectangle over the whole range",
         [=](HDC dc) {
             RECT r{lo, lo, hi, hi};
             DrawTextW(dc, kText, 3, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
         },
         [=](HDC dc) { Text(dc, Centred(lo, hi, extent.cx), Centred(lo, hi, extent.cy)); }},
        {"DrawText at the right end",
         [=](HDC dc) {
             RECT r{hi - 2, 0, hi, kSize};
             DrawTextW(dc, kText, 3, &r, DT_SINGLELINE | DT_NOCLIP | DT_RIGHT);
         },
         [](HDC) {}},
        {"DrawText moved by the origins",
         [](HDC dc) {
             FarOrigins(dc);
             RECT r{Far(1), Far(1), Far(23), Far(20)};
             DrawTextW(dc, kText, 3, &r, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
         },
         [](HDC dc) {
             RECT r{1, 1, 23, 20};
             DrawTextW(dc, kText, 3, &r, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
         }},
        {"TabbedTextOut at the right end",
         [=](HDC dc) { TabbedTextOutW(dc, hi - 3, 2, L"a\tb\tc", 5, 0, nullptr, lo); }, [](HDC) {}},
    };
}

TEST(IntRange, TextAtTheEndsOfTheIntRangeDrawsWhatFallsInsideTheSurface)
{
    Canvas probe(4, 4);
    const SelectedFont probeFont(probe.dc, MakeFont(L"DejaVu Sans", -13));
    SIZE extent{};
    GetTextExtentPoint32W(probe.dc, kText, 3, &extent);
    for (const Case& c : Cases(extent)) {
        SCOPED_TRACE(c.name);
        Canvas far(kSize, kSize), plain(kSize, kSize);
        const SelectedFont farFont(far.dc, MakeFont(L"DejaVu Sans", -13));
        const SelectedFont plainFont(plain.dc, MakeFont(L"DejaVu Sans", -13));
        SetBkMode(far.dc, TRANSPARENT);
        SetBkMode(plain.dc, TRANSPARENT);
        c.far(far.dc);
        c.plain(plain.dc);
        EXPECT_EQ(far.Words(), plain.Words());
    }
}

// Measuring at the end of the range: the rectangle's far side stops at the end.
TEST(IntRange, DrawTextMeasuresARectangleAtTheRightEndUpToIt)
{
    Canvas c(4, 4);
    const SelectedFont font(c.dc, MakeFont(L"DejaVu Sans", -13));
    RECT r{INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX};
    EXPECT_GT(DrawTextW(c.dc, kText, 3, &r, DT_CALCRECT | DT_SINGLELINE), 0);
    EXPECT_EQ(r.right, INT_MAX);
    EXPECT_EQ(r.bottom, INT_MAX);
}

}  // namespace
