// The radial order menu's geometry in its 950 x 950 window, whose centre (475, 475) lies where the menu
// was opened: the three sizes, the sectors of the entries, the pointer's angle, which entry or sub-entry
// the pointer highlights, and the fade of the ring around the menu. Angles are radians, clockwise on
// the screen from the direction to the right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "popups/GMenuConfigData.h"

namespace zgmenu {

constexpr int kSize = 950;
constexpr int kCentre = 475;
// Within this distance of the centre the pointer highlights nothing.
constexpr int kDeadRadius = 45;
// The sub-entries sit this far apart from the entry's own direction, the markers this far.
constexpr double kChildAngle = 33.0;
constexpr double kMarkerAngle = 20.0;

struct Sizes {
    int circleRadius = 40;
    int ringRadius = 120;
    int labelDistance = 245;

    int InnerRadius() const { return ringRadius - circleRadius; }
    int FadeRadius() const { return ringRadius + 2 * circleRadius; }

    // The three size texts read as whole numbers (leading blanks skipped, nothing but blanks after the
    // number); a text that is not one gives its default. Sizes that would put a circle inside out or
    // the fade outside the window give all three defaults.
    static Sizes FromTexts(const std::wstring& circle, const std::wstring& ring, const std::wstring& label);
};

// A size text as a whole number; nothing when it is not one.
bool ParseSizeText(const std::wstring& text, int& value);

// One top-level entry's place.
struct Sector {
    double start = 0.0;
    double end = 0.0;
    double centre = 0.0;
    int cx = 0;
    int cy = 0;
    int radius = 0;  // the entry's circle radius
};

// The circle radius of an entry by its size step.
int EntryRadius(const GMenuConfigData& entry, const Sizes& sizes);
// The sectors in entry order, from -sectorAngle / 2 clockwise; sectorAngle receives 2 pi over the sum
// of the weights (1, or 0.5 for a negative size step).
std::vector<Sector> LayOut(const std::vector<GMenuConfigData>& entries, const Sizes& sizes, double& sectorAngle);

struct Pointer {
    double distance = 0.0;
    double angle = 0.0;  // in (-sectorAngle / 2, 2 pi - sectorAngle / 2]
};
Pointer PointerAt(int x, int y, double sectorAngle);

// A sub-entry's centre; which is 1 or 2.
struct ChildPlace {
    int which = 0;
    int cx = 0;
    int cy = 0;
};
// The sub-entries of an entry around its circle: at +-33 degrees with both, on its direction with one.
std::vector<ChildPlace> ChildPlaces(const GMenuConfigData& entry, const Sector& sector, const Sizes& sizes);
// Whether the point lies in the sub-entry's hit ellipse (grown by the given pixels on each side).
bool InChildEllipse(int x, int y, const ChildPlace& place, const Sizes& sizes, int grow = 0);

struct Highlight {
    int entry = -1;       // the highlighted top-level entry; -1 for none
    int child = 0;        // 1 or 2 when one of its sub-entries is hit
    bool beyond = false;  // the pointer is past the inner edge of the entry's circle
    int children = 0;     // how many sub-entries the entry has

    const GMenuConfigData* Item(const std::vector<GMenuConfigData>& entries) const;
};
// What the pointer at (x, y) highlights, with the sub-entries shown or not.
Highlight HighlightAt(const std::vector<GMenuConfigData>& entries, const std::vector<Sector>& sectors,
                      double sectorAngle, const Sizes& sizes, int x, int y, bool childrenOpen);

// The fade shade by whole-pixel distance: 0 up to ringRadius - 2 circleRadius, rising to 140 on the
// ring and back to 0 at the fade radius.
std::vector<std::uint8_t> FadeTable(const Sizes& sizes);

// Fades the ring into a 950 x 950 32-bit bottom-up pixel buffer. Alpha mode: a pixel's alpha becomes
// 255 where it has colour, else the shade. Darken mode: each pixel not yet marked is darkened by the
// shade and marked (top byte 1). The centre pixel is left as it is.
void ApplyRadialFade(std::vector<std::uint32_t>& pixels, const std::vector<std::uint8_t>& table, int fadeRadius,
                     bool alphaMode);

}  // namespace zgmenu
