// The price thermometer of an instrument tab: a small vertical bar that shows where the last price
// (close) and the opening price (open) lie within the day's range. The tab drawing turns the prices into
// two fractions counted from the top (0 = the high, 1 = the low) and the thermometer draws them: the bar
// red above the close level and green below it, with a black close line, and a yellow triangle pointing
// right at the open level. Without valid values the inside is one colour for missing data.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/mfc/afx.h"

// The thermometer's sizes and colours (COLORREF 0x00BBGGRR).
class ZTabThermometerData {
public:
    // Module-wide sizes that every new data record takes (5 and 5 from the start).
    static int defaultMarkerSize;
    static int defaultBarWidth;

    ZTabThermometerData() = default;
    ZTabThermometerData(const ZTabThermometerData&) = default;
    ZTabThermometerData& operator=(const ZTabThermometerData&) = default;
    virtual ~ZTabThermometerData() = default;

    int markerSize = defaultMarkerSize;  // height of the open marker
    int barWidth = defaultBarWidth;      // width of the bar, its outline included
    COLORREF colourAbove = 0x0000FF;     // inside above the close level
    COLORREF colourBelow = 0x00FF00;     // inside below the close level
    COLORREF colourMarker = 0x00FFFF;    // inside of the open marker
    COLORREF colourOutline = 0x000000;   // outline of bar and marker, the close line
    COLORREF colourNoData = 0x00CCFF;    // inside when the values are not valid
};

class ZTabThermometer : public ZTabThermometerData, public CObject {
public:
    ZTabThermometer() = default;
    ~ZTabThermometer() override = default;

    // Draws the bar with its top-left corner at p: the outline spans h + 1 rows. The fractions are
    // limited to 0..1; one that is not a number counts as 0.5. Not enabled: the inside is the no-data
    // colour and there is no close line and no marker.
    virtual void Draw(HDC dc, POINT p, int h, double closeFraction, double openFraction, bool enabled);

    // The triangle pointing right whose flat side lies on column x - 1, centred on row y, with s inside
    // pixels in its first column, two fewer in each further one.
    void DrawOpenMarker(HDC dc, int x, int y, int s, COLORREF inside, COLORREF outline);
};

// Below 0 becomes 0, above 1 becomes 1 (infinities included); a NaN stays.
double ClampUnit(double value);
