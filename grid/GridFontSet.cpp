/*
 * Keeps a set of fonts scaled from one base font, each slot with its own ratio and bounds in
 * points. ScaledFont works out a slot's description and CreateScaledFont turns it into a handle
 * the set owns. Construction, assignment, new ratios and a new base all lead to Rebuild, which
 * reads entries_ and base_, so both must be set before it runs. A rebuild deletes the old handles,
 * so callers must fetch them again with GetFont.
 */
#include "grid/GridFontSet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/text.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "resources/library/Fonts.h"

namespace {

// The scale of each slot and the smallest size it may take.
constexpr std::array<float, GridFontSet::kSlots> kRatios = {1.0f,  1.0f,   1.0f,  1.0f,  0.85f,  0.85f, 0.85f, 0.85f,
                                                            1.0f,  1.0f,   0.85f, 0.85f, 0.675f, 0.65f, 0.65f, 0.65f,
                                                            0.75f, 0.575f, 0.75f, 1.0f,  0.65f,  1.0f};
constexpr std::array<float, GridFontSet::kSlots> kFloors = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
                                                            7, 7, 7, 7, 7, 7, 6, 7, 7, 7, 0};

// The slots in the order the set makes them; the Wingdings slot comes last.
constexpr std::array<int, 18> kCreationOrder = {4, 8, 10, 12, 13, 14, 15, 17, 19, 21, 18, 9, 0, 11, 1, 16, 5, 20};

constexpr int kBoldPriceSlot = 1;
constexpr int kBoldSlot = 9;
constexpr int kStrikeOutSlot = 18;
constexpr int kSymbolSlot = 20;

// A value truncated toward zero, kept within what a font height can be.
int Truncated(double value)
{
    // Converting a double outside int's range is undefined, so the clamp comes before the cast.
    constexpr double limit = 1000000.0;
    return static_cast<int>(std::trunc(std::clamp(value, -limit, limit)));
}

// A bound in points as a character height: its tenths of a point, truncated.
int BoundHeight(float points, int dpi) { return -MulDiv(Truncated(static_cast<double>(points) * 10.0), dpi, 720); }

bool IsSlot(int slot) { return slot >= 0 && slot < GridFontSet::kSlots; }

}  // namespace

std::vector<GridFontSet::Entry> GridFontSet::DefaultEntries()
{
    std::vector<Entry> entries;
    for (int slot = 0; slot < kSlots; ++slot) {
        const float ratio = kRatios[static_cast<std::size_t>(slot)];
        // For slot 17 the ratio 0.575 gives 4.025 points, which the floor lifts to 6; its maximum
        // is 16.1.
        const float min = std::max(7.0f * ratio, kFloors[static_cast<std::size_t>(slot)]);
        entries.push_back(Entry{ratio, min, std::max(28.0f * ratio, min)});
    }
    return entries;
}

GridFontSet::GridFontSet() : entries_(DefaultEntries())
{
    base_ = DefaultBaseFont();
    Rebuild(nullptr);
}

// The handles are not copied, since both sets would then delete the same fonts. The copy makes its
// own from the entries and the base, so a font put into another slot than 0 by SetFont is not
// carried over.
GridFontSet::GridFontSet(const GridFontSet& other) : entries_(other.entries_), base_(other.base_)
{
    Rebuild(other.window_);
}

GridFontSet& GridFontSet::operator=(const GridFontSet& other)
{
    if (this != &other) {
        entries_ = other.entries_;
        Rebuild(other.base_, other.window_);
    }
    return *this;
}

GridFontSet::~GridFontSet() { DeleteFonts(); }

void GridFontSet::DeleteFonts()
{
    for (HFONT& font : fonts_)
        if (font)
            DeleteObject(std::exchange(font, nullptr));
}

HFONT GridFontSet::GetFont(int slot) const { return IsSlot(slot) ? fonts_[static_cast<std::size_t>(slot)] : nullptr; }

void GridFontSet::SetFont(int slot, const LOGFONTW& font)
{
    if (!IsSlot(slot))
        return;
    HFONT& handle = fonts_[static_cast<std::size_t>(slot)];
    if (handle)
        DeleteObject(handle);
    handle = CreateFontIndirectW(&font);
    // Slot 0 stands for the base, but the other slots keep their old scaling until the next
    // Rebuild.
    if (slot == 0)
        base_ = font;
}

void GridFontSet::SetRatios(const std::vector<Entry>& entries)
{
    // The list is taken whole or not at all; both checks come before anything changes.
    if (entries.size() != static_cast<std::size_t>(kSlots))
        return;
    for (const Entry& e : entries)
        if (!std::isfinite(e.ratio) || !std::isfinite(e.min) || !std::isfinite(e.max))
            return;
    entries_ = entries;
    Rebuild(base_, window_);
}

void GridFontSet::Rebuild(const LOGFONTW& base, HWND window)
{
    base_ = base;
    Rebuild(window);
}

void GridFontSet::Rebuild(HWND window)
{
    window_ = window;
    const int dpi = GetDpi();
    // Slots 2, 3, 6 and 7 are not in the list, so they stay without a font unless SetFont gives
    // them one, and a rebuild leaves that one alone.
    for (int slot : kCreationOrder)
        CreateScaledFont(slot, dpi);
}

int GridFontSet::GetDpi() const
{
    // Without a window, or when its context cannot be had, the screen's resolution is used.
    HDC dc = window_ ? GetDC(window_) : nullptr;
    const bool own = dc != nullptr;
    if (!dc)
        dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // ReleaseDC needs the window the context was got from, which own remembers.
    ReleaseDC(own ? window_ : nullptr, dc);
    return dpi;
}

LOGFONTW GridFontSet::ScaledFont(int slot) const { return ScaledFont(slot, GetDpi()); }

LOGFONTW GridFontSet::ScaledFont(int slot, int dpi) const
{
    LOGFONTW font = base_;
    if (!IsSlot(slot))
        return font;
    const Entry& entry = entries_[static_cast<std::size_t>(slot)];
    if (slot == kSymbolSlot) {
        SetLogFontFaceName(font, GetWingdingsFontFace());
        // The base font's character set could make GDI choose another face than the symbol font.
        font.lfCharSet = DEFAULT_CHARSET;
    }
    int height = Truncated(static_cast<double>(base_.lfHeight) * entry.ratio);
    // Heights are negative: a larger number is a smaller font.
    const int minHeight = BoundHeight(entry.min, dpi), maxHeight = BoundHeight(entry.max, dpi);
    // A base height of -11 at ratio 0.65 truncates to -7, and a minimum of -9 makes it -9. A bound
    // that comes to 0 sets no limit.
    if (minHeight != 0 && minHeight < height)
        height = minHeight;
    // The maximum is applied last and so wins if the two bounds cross.
    if (maxHeight != 0 && maxHeight > height)
        height = maxHeight;
    font.lfHeight = height;
    // The base's own weight is dropped: even a bold base gives normal text outside slots 1 and 9.
    // Italic and underline are kept.
    font.lfWeight = slot == kBoldSlot || slot == kBoldPriceSlot ? FW_BOLD : FW_NORMAL;
    if (slot == kStrikeOutSlot)
        font.lfStrikeOut = TRUE;
    return font;
}

void GridFontSet::CreateScaledFont(int slot, int dpi)
{
    const LOGFONTW font = ScaledFont(slot, dpi);
    HFONT& handle = fonts_[static_cast<std::size_t>(slot)];
    if (handle)
        DeleteObject(handle);
    handle = CreateFontIndirectW(&font);
}

int GridFontSet::PointSizeOf(int slot, const LOGFONTW& base) const
{
    const float ratio = IsSlot(slot) ? entries_[static_cast<std::size_t>(slot)].ratio : 1.0f;
    // The slot's bounds are not applied, so the result can differ from the font the slot holds. At
    // 96 dpi, height -12 and ratio 1 give 9 points.
    return -MulDiv(Truncated(static_cast<double>(base.lfHeight) * ratio), 72, GetDpi());
}

LOGFONTW GridFontSet::MakeBaseFont(int points) const
{
    LOGFONTW font = base_;
    // The reverse of PointSizeOf at ratio 1: 9 points at 96 dpi give -12.
    font.lfHeight = -MulDiv(points, GetDpi(), 72);
    return font;
}

bool GridFontSet::SameFont(const LOGFONTW& font) const
{
    // Heights are compared in pixels, so one point size taken at two resolutions counts as two
    // fonts. The character set is not compared.
    return platform::EqualsNoCase(font.lfFaceName, base_.lfFaceName) && font.lfStrikeOut == base_.lfStrikeOut &&
           font.lfItalic == base_.lfItalic && font.lfUnderline == base_.lfUnderline &&
           font.lfWeight == base_.lfWeight && font.lfHeight == base_.lfHeight;
}

LOGFONTW GridFontSet::DefaultBaseFont() const
{
    LOGFONTW font{};
    SetLogFontFaceName(font, GetGridFontFace());
    font.lfWeight = FW_NORMAL;
    // 70 tenths of a point, thus 7 points, or -9 at 96 dpi.
    font.lfHeight = -MulDiv(70, GetDpi(), 720);
    return font;
}
