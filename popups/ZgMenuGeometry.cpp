/*
 * Turns a list of menu entries into screen geometry, and a pointer position back into an entry.
 * FromTexts yields the checked Sizes that the rest works with; LayOut then gives each entry a
 * Sector and reports the sectorAngle, which PointerAt needs to measure angles in the same range as
 * the sectors. HighlightAt joins the two and, while sub-entries are open, tests the spots that
 * ChildPlaces returns. FadeTable and ApplyRadialFade form a separate path, from the sizes to
 * shades by distance and on to pixels. The functions keep no state between calls.
 */
#include "popups/ZgMenuGeometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zgmenu {

namespace {

constexpr double kPi = std::numbers::pi;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

double Radians(double degrees) { return degrees * kPi / 180.0; }

double Weight(const GMenuConfigData& entry) { return entry.sizeStep >= 0 ? 1.0 : 0.5; }

}  // namespace

// Takes one optional sign and then at least one digit, so "+" and "12 a" fail while " -12 " gives
// -12. value is written only on success.
bool ParseSizeText(const std::wstring& text, int& value)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        ++i;
    const std::size_t digits = i;
    long long number = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        number = number * 10 + (text[i] - L'0');
        // Tested after each digit, so number stays far below the long long limit however many
        // digits follow. The bound is on the magnitude, so -2147483648 is refused too.
        if (number > 2147483647LL)
            return false;
        ++i;
    }
    if (i == digits)
        return false;
    for (std::size_t j = i; j < text.size(); ++j)
        if (!IsBlank(text[j]))
            return false;
    value = static_cast<int>(text[start] == L'-' ? -number : number);
    return true;
}

Sizes Sizes::FromTexts(const std::wstring& circle, const std::wstring& ring, const std::wstring& label)
{
    Sizes sizes;
    int value = 0;
    if (ParseSizeText(circle, value))
        sizes.circleRadius = value;
    if (ParseSizeText(ring, value))
        sizes.ringRadius = value;
    if (ParseSizeText(label, value))
        sizes.labelDistance = value;
    // Circles inside out, or a fade that would leave the window, make the whole set meaningless.
    const bool sound = sizes.circleRadius >= 1 && sizes.ringRadius > sizes.circleRadius && sizes.labelDistance >= 1 &&
                       static_cast<long long>(sizes.ringRadius) + 2LL * sizes.circleRadius <= kCentre - 1;
    // The fallback covers the whole set: circle 130 with ring 120 also discards a good label
    // distance.
    return sound ? sizes : Sizes{};
}

int EntryRadius(const GMenuConfigData& entry, const Sizes& sizes)
{
    if (entry.sizeStep >= 0)
        return sizes.circleRadius;
    if (entry.sizeStep == -1)
        return static_cast<int>(0.85 * sizes.circleRadius);
    return static_cast<int>(0.7 * sizes.circleRadius);
}

// The weights share out the full circle. Size steps 0, 0 and -1 add up to 2.5, so sectorAngle is
// 144 degrees and the sectors run from -72 to 72, 72 to 216 and 216 to 288. Without entries the
// division is skipped and sectorAngle is a full turn.
std::vector<Sector> LayOut(const std::vector<GMenuConfigData>& entries, const Sizes& sizes, double& sectorAngle)
{
    double weights = 0.0;
    for (const GMenuConfigData& e : entries)
        weights += Weight(e);
    sectorAngle = weights > 0.0 ? 2.0 * kPi / weights : 2.0 * kPi;
    std::vector<Sector> sectors;
    sectors.reserve(entries.size());
    double start = -sectorAngle / 2.0;
    for (const GMenuConfigData& e : entries) {
        Sector s;
        s.start = start;
        s.end = start + Weight(e) * sectorAngle;
        s.centre = s.end - Weight(e) * sectorAngle / 2.0;
        s.cx = static_cast<int>(kCentre + sizes.ringRadius * std::cos(s.centre));
        s.cy = static_cast<int>(kCentre + sizes.ringRadius * std::sin(s.centre));
        s.radius = EntryRadius(e, sizes);
        sectors.push_back(s);
        start = s.end;
    }
    return sectors;
}

Pointer PointerAt(int x, int y, double sectorAngle)
{
    const double dx = x - kCentre;
    const double dy = y - kCentre;
    Pointer p;
    p.distance = std::sqrt(dx * dx + dy * dy);
    p.angle = p.distance == 0.0 ? 0.0 : std::acos(dx / p.distance);
    // acos gives 0 to pi whether the point lies above or below the centre. Screen y grows
    // downwards, so a point above is mirrored: straight up goes from 90 to 270 degrees.
    if (y <= kCentre)
        p.angle = 2.0 * kPi - p.angle;
    // The first sector begins at -sectorAngle / 2, so angles in the last half sector before a full
    // turn move below zero to meet it. With a sectorAngle of 144 degrees, 300 becomes -60.
    if (p.angle > 2.0 * kPi - sectorAngle / 2.0)
        p.angle -= 2.0 * kPi;
    return p;
}

std::vector<ChildPlace> ChildPlaces(const GMenuConfigData& entry, const Sector& sector, const Sizes& sizes)
{
    std::vector<ChildPlace> places;
    const double distance = static_cast<int>(sizes.circleRadius + sector.radius + 7);
    const auto place = [&](int which, double angle) {
        places.push_back(ChildPlace{which, static_cast<int>(sector.cx + distance * std::cos(angle)),
                                    static_cast<int>(sector.cy + distance * std::sin(angle))});
    };
    // child2 first: it is tested first.
    if (entry.child1 && entry.child2) {
        // Adding to the angle turns clockwise. The order settles overlaps: at the default sizes a
        // sizeStep of -2 gives the entry a radius of 28, which puts the two centres about 82
        // pixels apart while each hit ellipse is 83 wide.
        place(2, sector.centre + Radians(kChildAngle));
        place(1, sector.centre - Radians(kChildAngle));
    } else if (entry.child1) {
        place(1, sector.centre);
    } else if (entry.child2) {
        place(2, sector.centre);
    }
    return places;
}

bool InChildEllipse(int x, int y, const ChildPlace& place, const Sizes& sizes, int grow)
{
    // The ellipse bounded by (cx - R - 1, cy - R - 1) and (cx + R + 2, cy + R + 2), pixel centres inside.
    const double semi = sizes.circleRadius + 1.5 + grow;
    const double ex = place.cx + 0.5;
    const double ey = place.cy + 0.5;
    // The half pixels cancel, leaving (x - cx) / semi. With circleRadius 40 and no growth semi is
    // 41.5, so 41 pixels to the side hits and 42 misses.
    const double u = (x + 0.5 - ex) / semi;
    const double v = (y + 0.5 - ey) / semi;
    return u * u + v * v < 1.0;
}

// The result points into entries, so it holds only while they stay unchanged. It is null when
// child names a sub-entry that the entry lacks.
const GMenuConfigData* Highlight::Item(const std::vector<GMenuConfigData>& entries) const
{
    if (entry < 0 || entry >= static_cast<int>(entries.size()))
        return nullptr;
    const GMenuConfigData& e = entries[static_cast<std::size_t>(entry)];
    if (child == 1)
        return e.child1.get();
    if (child == 2)
        return e.child2.get();
    return &e;
}

Highlight HighlightAt(const std::vector<GMenuConfigData>& entries, const std::vector<Sector>& sectors,
                      double sectorAngle, const Sizes& sizes, int x, int y, bool childrenOpen)
{
    Highlight h;
    const Pointer p = PointerAt(x, y, sectorAngle);
    if (p.distance <= kDeadRadius)
        return h;
    for (std::size_t i = 0; i < entries.size() && i < sectors.size(); ++i) {
        const Sector& s = sectors[i];
        // Direction alone picks the entry, with no outer limit on distance. Only this entry's
        // sub-entries are tested, so a point in a sub-entry's ellipse but across the sector border
        // counts for the neighbour. A point exactly on a border matches neither side.
        if (!(s.start < p.angle && p.angle < s.end))
            continue;
        h.entry = static_cast<int>(i);
        h.beyond = p.distance > sizes.ringRadius - s.radius;
        h.children = entries[i].ChildCount();
        if (childrenOpen && h.beyond && h.children > 0)
            for (const ChildPlace& c : ChildPlaces(entries[i], s, sizes))
                if (InChildEllipse(x, y, c, sizes)) {
                    h.child = c.which;
                    break;
                }
        break;
    }
    return h;
}

std::vector<std::uint8_t> FadeTable(const Sizes& sizes)
{
    const int r1 = sizes.circleRadius;
    const int r2 = sizes.ringRadius;
    std::vector<std::uint8_t> table(static_cast<std::size_t>(r2 + 2 * r1 + 1), 0);
    // Clamped to 0 because a ring narrower than two circle radii would give a negative index. At
    // the default sizes i runs from 40 to 200: 80 gives cos(-pi / 2) = 0 and a shade of 70, 120
    // gives 140.
    for (int i = std::max(r2 - 2 * r1, 0); i <= r2 + 2 * r1; ++i)
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(70.0 *
                                                                       (std::cos((i - r2) * kPi / (2.0 * r1)) + 1.0));
    return table;
}

void ApplyRadialFade(std::vector<std::uint32_t>& pixels, const std::vector<std::uint8_t>& table, int fadeRadius,
                     bool alphaMode)
{
    if (pixels.size() != static_cast<std::size_t>(kSize) * kSize || table.empty())
        return;
    // At 474 the mirrored coordinate kSize - a reaches 949, the last valid one; a radius of 475
    // would run past the row.
    const int f = std::min({fadeRadius, kCentre - 1, static_cast<int>(table.size()) - 1});
    const auto apply = [&](int row, int column, std::uint8_t t) {
        std::uint32_t& px = pixels[static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(column)];
        if (alphaMode) {
            const std::uint32_t alpha = (px & 0x00FFFFFFu) != 0 ? 255u : t;
            px = (px & 0x00FFFFFFu) | (alpha << 24);
        } else if ((px >> 24) == 0) {
            std::uint32_t out = 1u << 24;
            // With t = 140 a channel of 200 becomes 200 * 115 / 255 = 90.
            for (int shift = 0; shift < 24; shift += 8)
                out |= (((px >> shift) & 0xFFu) * (255u - t) / 255u) << shift;
            px = out;
        }
    };
    // Walks one eighth of the disc and mirrors each point about the centre. Points on the axes and
    // diagonals come up twice, so apply must be repeatable: the mark in the top byte stops a
    // second darkening, and the alpha depends on colour bits that stay as they are.
    for (int a = kCentre - f; a < kCentre; ++a)
        for (int b = a; b <= kCentre; ++b) {
            const int d = static_cast<int>(
                std::sqrt(double((b - kCentre) * (b - kCentre) + (a - kCentre) * (a - kCentre))));
            if (d > f)
                continue;
            const std::uint8_t t = table[static_cast<std::size_t>(d)];
            apply(a, b, t);
            apply(b, a, t);
            apply(a, kSize - b, t);
            apply(b, kSize - a, t);
            apply(kSize - b, a, t);
            apply(kSize - a, b, t);
            apply(kSize - a, kSize - b, t);
            apply(kSize - b, kSize - a, t);
        }
}

}  // namespace zgmenu
