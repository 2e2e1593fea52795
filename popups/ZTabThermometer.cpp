/*
 * Converts two fractions to pixel rows and paints the bar from them. Draw lays the outline first
 * and the open marker last, so that the marker stays on top; without valid values it stops after
 * one plain fill.
 */
#include "popups/ZTabThermometer.h"

#include <cmath>

#include "popups/TabPixelRuns.h"

int ZTabThermometerData::defaultMarkerSize = 5;
int ZTabThermometerData::defaultBarWidth = 5;

namespace {

// A fraction ready for a conversion to pixels: limited to 0..1, and the middle when it is not a number
// (values of NaN, or infinities that cancel out), which no conversion to int may see.
double Usable(double fraction)
{
    const double clamped = ClampUnit(fraction);
    return std::isnan(clamped) ? 0.5 : clamped;
}

}  // namespace

double ClampUnit(double value)
{
    // Both comparisons are false for a NaN, so it reaches the last return unchanged.
    if (value < 0)
        return 0;
    if (value > 1)
        return 1;
    return value;
}

void ZTabThermometer::Draw(HDC dc, POINT p, int h, double closeFraction, double openFraction, bool enabled)
{
    using namespace tab_pixels;
    const double closeAt = Usable(closeFraction);
    const double openAt = Usable(openFraction);
    // The close line needs a row of its own inside the outline, hence h - 2: with h = 20 and 0.5,
    // y1 is 9, the upper fill takes rows 1 to 9, the line row 10 and the lower fill rows 11 to 19.
    const int y1 = static_cast<int>((h - 2) * closeAt);

    Row(dc, p.x, p.y, barWidth, colourOutline);
    Row(dc, p.x, p.y + h, barWidth, colourOutline);
    Column(dc, p.x, p.y, h, colourOutline);
    Column(dc, p.x + barWidth - 1, p.y, h, colourOutline);
    if (!enabled) {
        Box(dc, p.x + 1, p.y + 1, barWidth - 2, h - 1, colourNoData);
        return;
    }
    Row(dc, p.x, p.y + y1 + 1, barWidth, colourOutline);
    Box(dc, p.x + 1, p.y + y1 + 2, barWidth - 2, h - y1 - 2, colourBelow);
    Box(dc, p.x + 1, p.y + 1, barWidth - 2, y1, colourAbove);
    DrawOpenMarker(dc, p.x, static_cast<int>(h * openAt + p.y), markerSize, colourMarker, colourOutline);
}

void ZTabThermometer::DrawOpenMarker(HDC dc, int x, int y, int s, COLORREF inside, COLORREF outline)
{
    using namespace tab_pixels;
    // With s = 5 the inside columns are 5, 3 and 1 pixels high and the tip lies at x + 3.
    const int half = s / 2;
    const int half2 = (s - 1) / 2;
    for (int k = 0; k <= half; ++k) {
        Pixel(dc, x + k, y - half2 + k - 1, outline);
        Pixel(dc, x + k, y + half + 1 - k, outline);
        Column(dc, x + k, y - half2 + k, s - 2 * k, inside);
    }
    Column(dc, x - 1, y - half2 - 1, s + 2, outline);
    Pixel(dc, x + half + 1, y, outline);
}
