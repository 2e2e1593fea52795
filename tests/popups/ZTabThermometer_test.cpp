// The price thermometer, pixel by pixel on a small canvas: the bar at (2, 1) with a height of 10, so
// that its outline spans rows 1 to 11 and columns 2 to 6, and the open marker's flat side lies on
// column 1.
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "popups/ZTabThermometer.h"
#include "tests/popups/TabStripFixture.h"

namespace vexa::test {
namespace {

constexpr POINT kAt{2, 1};
constexpr int kHeight = 10;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const std::map<COLORREF, char> kLegend{{0xFFFFFF, '.'}, {0x000000, 'k'}, {0x0000FF, 'r'},
                                       {0x00FF00, 'g'}, {0x00FFFF, 'y'}, {0x00CCFF, 'n'}};

std::vector<std::string> Drawn(double closeFraction, double openFraction, bool enabled)
{
    Canvas canvas(9, 16);
    ZTabThermometer thermometer;
    thermometer.Draw(canvas.dc, kAt, kHeight, closeFraction, openFraction, enabled);
    return Picture(canvas, kLegend);
}

std::vector<std::string> Framed(std::vector<std::string> middle)
{
    middle.insert(middle.begin(), ".........");
    while (middle.size() < 16)
        middle.push_back(".........");
    return middle;
}

// Close at the high: the close line right under the top, green below it; the marker at mid-height.
const std::vector<std::string> kCloseAtHigh = Framed({
    "..kkkkk..",  // 1: top
    "..kkkkk..",  // 2: close line
    ".kkgggk..",  // 3
    ".kykggk..",  // 4
    ".kyykgk..",  // 5
    ".kyyykk..",  // 6: the marker's tip
    ".kyykgk..",  // 7
    ".kykggk..",  // 8
    ".kkgggk..",  // 9
    "..kgggk..",  // 10
    "..kkkkk..",  // 11: bottom
});

// Close at the low and open below it: red down to the close line at the bottom, the marker at the
// bottom edge.
const std::vector<std::string> kCloseAtLowOpenBelow = Framed({
    "..kkkkk..",  // 1
    "..krrrk..",  // 2
    "..krrrk..",  // 3
    "..krrrk..",  // 4
    "..krrrk..",  // 5
    "..krrrk..",  // 6
    "..krrrk..",  // 7
    ".kkrrrk..",  // 8
    ".kykrrk..",  // 9
    ".kyykkk..",  // 10: close line
    ".kyyykk..",  // 11: bottom, the marker's tip
    ".kyyk....",  // 12
    ".kyk.....",  // 13
    ".kk......",  // 14
});

// Both fractions 0.5.
const std::vector<std::string> kMiddle = Framed({
    "..kkkkk..",  // 1
    "..krrrk..",  // 2
    ".kkrrrk..",  // 3
    ".kykrrk..",  // 4
    ".kyykrk..",  // 5
    ".kyyykk..",  // 6: close line and the marker's tip
    ".kyykgk..",  // 7
    ".kykggk..",  // 8
    ".kkgggk..",  // 9
    "..kgggk..",  // 10
    "..kkkkk..",  // 11
});

const std::vector<std::string> kNoData = Framed({
    "..kkkkk..",
    "..knnnk..",
    "..knnnk..",
    "..knnnk..",
    "..knnnk..",
    "..knnnk..",
    "..knnnk..",
    "..knnnk..",
    "..knnnk..",
    "..knnnk..",
    "..kkkkk..",
});

TEST(ZTabThermometerTest, DrawsTheCloseLevelAndTheOpenMarker)
{
    EXPECT_EQ(Drawn(0, 0.5, true), kCloseAtHigh);
    EXPECT_EQ(Drawn(1, 1.5, true), kCloseAtLowOpenBelow);  // open below the low: limited to the bottom
    EXPECT_EQ(Drawn(0.5, 0.5, true), kMiddle);
}

TEST(ZTabThermometerTest, WithoutValidValuesTheInsideIsTheNoDataColourWithoutMarker)
{
    EXPECT_EQ(Drawn(0, 1, false), kNoData);
    EXPECT_EQ(Drawn(kNaN, kNaN, false), kNoData);
}

TEST(ZTabThermometerTest, FractionsThatAreNoNumberCountAsTheMiddleAndInfinitiesAreLimited)
{
    EXPECT_EQ(Drawn(kNaN, kNaN, true), kMiddle);
    EXPECT_EQ(Drawn(-kInfinity, 0.5, true), kCloseAtHigh);
    EXPECT_EQ(Drawn(kInfinity, kInfinity, true), kCloseAtLowOpenBelow);
    EXPECT_EQ(ClampUnit(-0.25), 0);
    EXPECT_EQ(ClampUnit(0.25), 0.25);
    EXPECT_TRUE(std::isnan(ClampUnit(kNaN)));
}

TEST(ZTabThermometerTest, NewDataTakesTheModuleWideSizesAndCopiesAllFields)
{
    ZTabThermometerData::defaultBarWidth = 7;
    ZTabThermometerData data;
    ZTabThermometerData::defaultBarWidth = 5;
    EXPECT_EQ(data.barWidth, 7);
    EXPECT_EQ(data.markerSize, 5);
    data.colourNoData = 0x123456;
    ZTabThermometerData copy;
    copy = data;
    EXPECT_EQ(copy.barWidth, 7);
    EXPECT_EQ(copy.colourNoData, 0x123456u);
    EXPECT_EQ(ZTabThermometerData().barWidth, 5);
}

}  // namespace
}  // namespace vexa::test
