// The ladder's fonts and fitting: the row height and the column widths in the current fonts, the row
// height of every point size, and the volume font that fits the largest volume.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "grid/CCell.h"
#include "grid/CellKindTable.h"
#include "grid/GridTexts.h"
#include "grid/ZGrid.h"
#include "platform/controls/control_support.h"
#include "platform/text/fonts.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tools/SupportUtilities.h"

namespace {

using platform::controls::Selected;

// Font slots the measuring uses.
constexpr int kRowSlot = 0;
constexpr int kBarSlot = 11;
constexpr int kVolumeSlot = 12;
constexpr int kOrderQuantitySlot = 16;
constexpr int kOrderFilledSlot = 17;
constexpr int kOrderLabelSlot = 19;
constexpr int kOrderInkSlot = 21;

SIZE Extent(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

int ScreenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// A column width in twips, at most the widest column the flex grid takes: a window wider than that gets
// the widest column instead of a refused size.
LONG ColumnTwips(long long pixels, double twipsPerPixel)
{
    constexpr double kMaxColumnTwips = 1000000;
    // Clamps in double before the cast, since a value beyond LONG's range would make the cast
    // undefined. At 15 twips a pixel, 100 pixels give 1500 twips, 70000 would give 1050000 and are
    // cut to 1000000, and a negative remainder becomes 0.
    return static_cast<LONG>(std::clamp(static_cast<double>(pixels) * twipsPerPixel, 0.0, kMaxColumnTwips));
}

int WholePoints(float points) { return static_cast<int>(std::trunc(points)); }

int DecimalDigits(int value)
{
    int digits = 1;
    // Widened before llabs because the smallest int has no positive int counterpart. 0 counts as
    // one digit, -1234 as four.
    for (long long v = std::llabs(static_cast<long long>(value)); v >= 10; v /= 10)
        ++digits;
    return digits;
}

}  // namespace

// With a width, takes the point size the matcher finds for it, sizes rows and columns and lets the
// price column absorb the rest. With 0, takes the font as given and leaves the grid's sizes alone.
// Without a matcher, a fit to a width changes nothing.
void ZGrid::ApplyFontAndFit(const LOGFONTW& font, int width, bool force)
{
    LOGFONTW base = font;
    if (width != 0) {
        if (!matcher_)
            return;
        const int points = static_cast<int>(matcher_->FindFontSizeForWidth(static_cast<unsigned int>(width)));
        // A negative lfHeight asks for the character height rather than the cell height: 12 points
        // at 96 dpi give -16.
        base.lfHeight = -MulDiv(points, FlexDpi(), 72);
    }
    const bool changed = !fonts_.SameFont(base);
    if (changed)
        fonts_.Rebuild(base, m_hWnd);
    if (width != 0 && grid_) {
        WindowDC dc(m_hWnd);
        // With the same font and no force, the other columns keep their present widths, so a plain
        // resize changes only the price column.
        const bool measure = force || changed;
        if (measure)
            grid_.PutRowHeight(-1, Twips(MeasureRowHeight(dc, fonts_, *cellLayout_)));
        // Sums the visible columns other than price. For a width of 400 and a total of 310, price
        // gets 400 - 310 - 1 = 89 pixels; GetPreferredWidth counts the same spare pixel.
        int total = 0;
        const int columns = std::min<int>(ColumnCount(), grid_.GetCols());
        const int price = GetColumnIndex(ePrice);
        for (int column = 0; column < columns; ++column) {
            if (column == price || grid_.GetColHidden(column))
                continue;
            int w = 0;
            if (measure) {
                w = MeasureColumnWidth(GetColumnType(column), dc, fonts_, *cellLayout_);
                grid_.PutColWidth(column, ColumnTwips(w, twipsPerPixel_));
            } else {
                w = Pixels(grid_.GetColWidth(column));
            }
            total += w;
        }
        // What is left goes to the price column, never less than nothing.
        if (price >= 0)
            grid_.PutColWidth(price, ColumnTwips(static_cast<long long>(width) - total - 1, twipsPerPixel_));
        InvalidateAll();
    }
    // Comes last because the table is built from the volume column's width, which the fit above
    // may just have set.
    if (changed)
        BuildVolumeFitTable(base);
}

int ZGrid::MeasureRowHeight(HDC dc, const GridFontSet& fonts, const IZCellLayoutSettingsItf& layout) const
{
    int height = 0;
    {
        Selected selected(dc, fonts.GetFont(kRowSlot));
        height = Extent(dc, GridTexts::RowHeightSample()).cy + 2 * layout.GetMargin4();
    }
    for (int column = 0; column < std::min(ColumnCount(), Z_COLUMN_TYPE_COUNT); ++column)
        if (!grid_ || !grid_.GetColHidden(column))
            height = std::max(height, static_cast<int>(CellSize(GetColumnType(column), dc, fonts, layout, true).cy));
    return height;
}

int ZGrid::MeasureColumnWidth(EColumnType type, HDC dc, const GridFontSet& fonts,
                              const IZCellLayoutSettingsItf& layout) const
{
    if (!IsColumnType(type) || IsColumnHidden(type))
        return 0;
    return CellSize(type, dc, fonts, layout, false).cx;
}

int ZGrid::GetPreferredWidth(HDC dc, const GridFontSet& fonts, const IZCellLayoutSettingsItf& layout) const
{
    int width = 1;
    for (int type = 0; type < Z_COLUMN_TYPE_COUNT; ++type)
        width += MeasureColumnWidth(static_cast<EColumnType>(type), dc, fonts, layout);
    return width;
}

SIZE ZGrid::CellSize(EColumnType type, HDC dc, const GridFontSet& fonts, const IZCellLayoutSettingsItf& layout,
                     bool forRowHeight) const
{
    return CellKindTable::Of(type).measure(CellMeasure{*this, dc, fonts, layout, forRowHeight});
}

// Measures three contents in their own fonts (labels and watermark ink, the quantity beside an
// icon, the filled count) and takes a size that holds each. Despite its name, ascent holds a full
// text height.
SIZE ZGrid::MeasureOrderCell(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts)
{
    int widest = 0, ascent = 0;
    {
        Selected selected(dc, fonts.GetFont(kOrderLabelSlot));
        for (const std::wstring& label : GetColumnWidthSampleLabels()) {
            const SIZE measured = CCell::MeasureText(dc, label);
            widest = std::max(widest, static_cast<int>(measured.cx));
            ascent = std::max(ascent, static_cast<int>(measured.cy));
        }
    }
    int w1 = 0, h1 = 0;
    {
        Selected selected(dc, fonts.GetFont(kOrderInkSlot));
        const std::wstring& ink = GridTexts::WatermarkReference();
        const RECT box = MeasureTextInkExtents(dc, ink.c_str(), static_cast<int>(ink.size()));
        const int h = box.bottom - box.top, w = box.right - box.left;
        const int quarter = static_cast<int>(h * 0.25);
        w1 = std::max(widest, w);
        // An ink height of 10 gives a quarter of 2 after truncation, and so 3 * 2 + 2 * 10 = 26.
        h1 = std::max(ascent, 3 * quarter + 2 * h);
    }
    int w3 = 0, a3 = 0;
    {
        Selected selected(dc, fonts.GetFont(kOrderQuantitySlot));
        const SIZE measured = CCell::MeasureText(dc, L"999");
        const int icon = layout.IsSmallFont() ? 12 : 16;
        a3 = std::max({static_cast<int>(measured.cy), icon, 12});
        w3 = measured.cx + 12 + icon - 1;
    }
    SIZE filled{};
    {
        Selected selected(dc, fonts.GetFont(kOrderFilledSlot));
        filled = CCell::MeasureText(dc, L"9999F");
    }
    // Filled text and quantity stack, so their heights add up while their widths compete. With a
    // margin of 2, a filled height of 12 and a3 of 16 the stack needs 30, which beats an h1 of 26.
    const SIZE content{std::max({static_cast<int>(filled.cx), w3, w1}),
                       std::max(h1, layout.GetMargin4() + static_cast<int>(filled.cy) + a3)};
    SIZE size = CCell::GetCellSize(layout, content);
    size.cy -= 4;
    return size;
}

// Returns the last measured size while the four fonts, the margins, the small-font flag and the
// resolution are unchanged. There is one entry, so alternating between two font sets measures each
// time.
SIZE ZGrid::OrderCellSize(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts) const
{
    OrderCellMeasure key;
    const int slots[4] = {kOrderQuantitySlot, kOrderFilledSlot, kOrderLabelSlot, kOrderInkSlot};
    // Compares fonts by description, because GDI can give a new font the handle value of a deleted
    // one.
    for (int i = 0; i < 4; ++i)
        GetObjectW(fonts.GetFont(slots[i]), sizeof(LOGFONTW), &key.fonts[i]);
    key.margins[0] = layout.GetMargin1();
    key.margins[1] = layout.GetMargin2();
    key.margins[2] = layout.GetMargin3();
    key.margins[3] = layout.GetMargin4();
    key.smallFont = layout.IsSmallFont();
    key.dpi = GetDeviceCaps(dc, LOGPIXELSY);
    OrderCellMeasure& last = orderCellMeasure_;
    if (last.valid && std::memcmp(last.fonts, key.fonts, sizeof key.fonts) == 0 &&
        std::equal(std::begin(key.margins), std::end(key.margins), std::begin(last.margins)) &&
        last.smallFont == key.smallFont && last.dpi == key.dpi)
        return last.size;
    key.size = MeasureOrderCell(dc, layout, fonts);
    key.valid = true;
    last = key;
    return key.size;
}

SIZE ZGrid::MeasureBarCell(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts)
{
    Selected selected(dc, fonts.GetFont(kBarSlot));
    return CCell::GetCellSize(layout, Extent(dc, L"######"));
}

SIZE ZGrid::MeasureAvgPriceCell(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts)
{
    return MeasureBarCell(dc, layout, fonts);
}

// Entry i holds the row height at the smallest size plus i points. GetRowHeightForFont finds its
// entry by that offset, so the sizes must run without gaps.
void ZGrid::BuildRowHeightTable(const LOGFONTW& base)
{
    rowHeights_.clear();
    const int dpi = ScreenDpi();
    WindowDC dc(m_hWnd);
    GridFontSet measured(fonts_);
    const HWND window = IsWindow() ? m_hWnd : fonts_.GetWindow();
    for (int points = GetMinFontSize(); points <= GetMaxFontSize(); ++points) {
        LOGFONTW font = base;
        font.lfHeight = -MulDiv(points, dpi, 72);
        measured.Rebuild(font, window);
        rowHeights_.push_back(MeasureRowHeight(dc, measured, *cellLayout_));
    }
}

int ZGrid::GetRowHeightForFont(const LOGFONTW& font, bool measure) const
{
    if (measure) {
        GridFontSet measured(fonts_);
        measured.Rebuild(font, fonts_.GetWindow());
        WindowDC dc(m_hWnd);
        return MeasureRowHeight(dc, measured, *cellLayout_);
    }
    // Turns the pixel height back into points: -16 at 96 dpi gives 12, and with a smallest size of
    // 8 that is entry 4. A size outside the table answers 0.
    const int index = -MulDiv(font.lfHeight, 72, fonts_.GetDpi()) - GetMinFontSize();
    return index >= 0 && index < static_cast<int>(rowHeights_.size()) ? rowHeights_[static_cast<std::size_t>(index)]
                                                                      : 0;
}

int ZGrid::GetMinFontSize() const { return WholePoints(fonts_.GetRatios()[kRowSlot].min); }

int ZGrid::GetMaxFontSize() const { return WholePoints(fonts_.GetRatios()[kRowSlot].max); }

void ZGrid::BuildVolumeFitTable(const LOGFONTW& base)
{
    const int column = GetColumnIndex(eVolume);
    if (column < 0 || IsColumnHidden(eVolume))
        return;
    // A real digit count is at least 1, so 0 makes the next FitVolumeFont choose again even for
    // the same count.
    volumeFitDigits_ = 0;
    volumeFits_.clear();
    const int width = grid_ ? Pixels(grid_.GetColWidth(column)) : 0;
    const int dpi = ScreenDpi();
    const std::wstring& text = GridTexts::VolumeFitSample();
    WindowDC dc(m_hWnd);
    const int first = WholePoints(fonts_.GetRatios()[kVolumeSlot].min);
    const int last = std::max(first, fonts_.PointSizeOf(kVolumeSlot, base));
    for (int points = first; points <= last; ++points) {
        LOGFONTW font = base;
        font.lfHeight = -MulDiv(points, dpi, 72);
        const HFONT handle = CreateFontIndirectW(&font);
        // The number of leading sample characters that fit the column. The inner scope takes the
        // font out of the DC before DeleteObject, which must not get a font still selected.
        int fit = 0;
        {
            Selected selected(dc, handle);
            SIZE size{};
            GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), width, &fit, nullptr, &size);
        }
        DeleteObject(handle);
        volumeFits_.push_back(fit);
    }
}

void ZGrid::FitVolumeFont(int largestVolume)
{
    const int digits = DecimalDigits(largestVolume);
    // Only a new digit count matters: going from 100 to 999 keeps the font, 1000 chooses again.
    if (volumeFits_.empty() || digits == volumeFitDigits_)
        return;
    volumeFitDigits_ = digits;
    // The first size that no longer fits; the fits fall as the sizes grow.
    const auto firstTooSmall = std::partition_point(volumeFits_.begin(), volumeFits_.end(),
                                                    [digits](int fit) { return fit >= digits; });
    // With fits of 9, 7, 6 and 5 and six digits, index is 3 and the size is first + 2, the largest
    // that fits. Index 0 means that even the smallest size is too wide; it is used all the same.
    const int index = static_cast<int>(firstTooSmall - volumeFits_.begin());
    const int first = WholePoints(fonts_.GetRatios()[kVolumeSlot].min);
    LOGFONTW font{};
    GetObjectW(fonts_.GetFont(kVolumeSlot), sizeof(font), &font);
    font.lfHeight = -MulDiv(index == 0 ? first : first + index - 1, FlexDpi(), 72);
    fonts_.SetFont(kVolumeSlot, font);
}

int ZGrid::FlexDpi() const
{
    const HWND flex = GetFlexWindow();
    const HDC dc = ::GetDC(flex);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(flex, dc);
    return dpi;
}
