/*
 * Turns a base font and a ZTabStyle into four tab fonts with paddings and heights, then measures
 * and draws tabs from them. SetFont has to run first: it fills fonts_ and, through ComputeMetrics,
 * the numbers that Measure and Draw only read. Measure is called along the strip with one shared
 * pen, and Draw expects the resulting rectangle in the item to tell whether the tab is cut off. A
 * two-line caption gets its own font for each drawing, sized by DrawTwoLineCaption.
 */
#include "popups/ZTabButton.h"

#include <algorithm>

#include "platform/controls/control_support.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "popups/TabPixelRuns.h"
#include "resources/library/Fonts.h"

namespace {

using platform::controls::Selected;

// DT_BOTTOM takes effect only together with DT_SINGLELINE.
constexpr UINT kCaptionFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM;  // 0x8028
constexpr int kClippedRightInset = 4;
// A large trial size keeps the rounding of the measured ascent small; a negative height asks for
// character height without internal leading.
constexpr LONG kProbeHeight = -400;

// A memory DC compatible with the screen, for a scope: fonts are made and measured for the screen
// without a DC on the screen itself, which would compose the desktop.
class MeasuringDC {
public:
    MeasuringDC() : dc_(::CreateCompatibleDC(nullptr)) {}
    ~MeasuringDC() { ::DeleteDC(dc_); }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
};

int TextWidth(HDC dc, const std::wstring& text)
{
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A point size as a font height at the resolution: -MulDiv(trunc(points * 10), dpi, 720).
int PointHeight(double points, int logPixelsY) { return -MulDiv(static_cast<int>(points * 10), logPixelsY, 720); }

// The temporary DC lives until the end of the full expression, so it is still valid during the
// call.
int ScreenLogPixelsY() { return ::GetDeviceCaps(MeasuringDC(), LOGPIXELSY); }

// Returns 0 for a font without outline metrics, such as a raster font, and the metrics are then
// zero.
int OutlineMetrics(HDC dc, OUTLINETEXTMETRICW& metrics)
{
    metrics = OUTLINETEXTMETRICW{};
    return static_cast<int>(::GetOutlineTextMetricsW(dc, sizeof metrics, &metrics));
}

}  // namespace

// For the usual negative heights this makes the font smaller: -12 becomes -10.
int ShrinkFontHeight(int height) { return height < 1 ? height + 2 : height - 2; }

ZTabButton::ZTabButton(const ZTabStyle* style)
    : style_(style), logPixelsY_(ScreenLogPixelsY()), thermometer_(std::make_unique<ZTabThermometer>())
{
}

ZTabButton::~ZTabButton() { ReleaseFonts(); }

int ZTabButton::SlotOf(bool active, bool small)
{
    if (small)
        return active ? kActiveSmall : kInactiveSmall;
    return active ? kActiveNormal : kInactiveNormal;
}

void ZTabButton::ReleaseFonts()
{
    for (FontSlot& slot : fonts_) {
        if (slot.font)
            ::DeleteObject(slot.font);
        slot.font = nullptr;
    }
}

// The caller owns the returned font, which may be null.
HFONT ZTabButton::MakeFont(const LOGFONTW& font, bool active, bool small) const
{
    LOGFONTW made = font;
    SetLogFontFaceName(made, GetTabButtonFontFace());
    const double factor = active ? style_->activeFontFactor : style_->inactiveFontFactor;
    int h = static_cast<int>(made.lfHeight * factor);
    const int minH = PointHeight(active ? activeMinPoints_ : inactiveMinPoints_, logPixelsY_);
    const int maxH = PointHeight(active ? activeMaxPoints_ : inactiveMaxPoints_, logPixelsY_);
    // The comparisons count on negative heights, where the larger font has the smaller number. At
    // 96 dpi a minimum of 9 points is -12, so a height of -10 becomes -12; a maximum of 12 points
    // is -16, so -18 becomes -16. A bound of 0 is off, and the maximum wins a conflict because it
    // comes second.
    if (minH != 0 && minH < h)
        h = minH;
    if (maxH != 0 && maxH > h)
        h = maxH;
    // Shrinking follows the bounds, so a small font may go below the minimum: -12 becomes -10.
    if (small)
        h = ShrinkFontHeight(h);
    made.lfHeight = h;
    made.lfWeight = active && style_->activeBold ? FW_BOLD : FW_NORMAL;
    return ::CreateFontIndirectW(&made);
}

void ZTabButton::SetFont(const LOGFONTW& font)
{
    baseFont_ = font;
    ReleaseFonts();
    // MakeFont reads these copies, so changed point bounds in the style count from the next
    // SetFont, while the style's factors and bold flag are read at each call.
    inactiveMinPoints_ = style_->inactiveMinPoints;
    inactiveMaxPoints_ = style_->inactiveMaxPoints;
    activeMinPoints_ = style_->activeMinPoints;
    activeMaxPoints_ = style_->activeMaxPoints;
    logPixelsY_ = ScreenLogPixelsY();
    const MeasuringDC dc;
    for (int i = 0; i < kFontSlotCount; ++i) {
        FontSlot& slot = fonts_[static_cast<std::size_t>(i)];
        // Relies on the order of FontSlotIndex, in which both small slots come last.
        slot.font = MakeFont(font, i == kActiveNormal || i == kActiveSmall, i >= kActiveSmall);
        if (!slot.font)
            return;
        const Selected selected(dc, slot.font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        slot.averageCharWidth = metrics.tmAveCharWidth;
        slot.textHeight = metrics.tmHeight;
    }
    ComputeMetrics();
}

void ZTabButton::ComputeMetrics()
{
    const ZTabStyle& s = *style_;
    const int w = fonts_[kActiveNormal].averageCharWidth;
    const int h = fonts_[kActiveNormal].textHeight;
    minTextWidth_ = s.minCaptionChars * w;
    // The left area has to hold the thermometer: with a character width of 7, inset 3, gap 2 and
    // bar 4 it is 9, not 7.
    leftArea_ = std::max(w, s.thermometerInsetX + s.thermometerGap + thermometer_->barWidth);
    rightPad_ = std::max(w, s.rightPadMin);
    bottomPad_ = std::max(static_cast<int>(h * s.bottomPadFactor), s.bottomPadMin);
    topPad_ = std::max(static_cast<int>(h * s.topPadFactor), s.topPadMin);
    // The paddings come from the active font but the text height from the inactive one, so the
    // paddings must be computed first. Inactive text of 15 with paddings of 3 and 3 gives 21; an
    // extra of 3 makes active tabs 24. Small slots share these heights, so a second caption line
    // does not change a tab's height.
    const int base = fonts_[kInactiveNormal].textHeight + topPad_ + bottomPad_;
    activeExtra_ = std::max(static_cast<int>(base * s.activeExtraFactor), s.activeExtraMin);
    fonts_[kActiveNormal].tabHeight = fonts_[kActiveSmall].tabHeight = base + activeExtra_;
    fonts_[kInactiveNormal].tabHeight = fonts_[kInactiveSmall].tabHeight = base;
}

HFONT ZTabButton::DrawingFont(bool active, bool small) const
{
    const HFONT font = fonts_[static_cast<std::size_t>(SlotOf(active, small))].font;
    return font ? font : fonts_[kActiveNormal].font;
}

RECT ZTabButton::Measure(POINT& pen, bool active, const ZTabItem& item) const
{
    const ZTabStyle& s = *style_;
    const bool small = !item.text2.empty();
    int textWidth = 0;
    {
        const MeasuringDC dc;
        const Selected selected(dc, DrawingFont(active, small));
        textWidth = TextWidth(dc, item.text1);
        if (small)
            textWidth = std::max(textWidth, TextWidth(dc, item.text2));
    }
    // The minimum applies to the whole inner width, not to the text alone: paddings of 16 and text
    // of 20 make 36, which a minimum of 56 raises to 56.
    const int w = std::max(rightPad_ + leftArea_ + textWidth, minTextWidth_);
    const int h = fonts_[static_cast<std::size_t>(SlotOf(active, small))].tabHeight;
    const int marginLeft = active ? s.activeMarginLeft : s.inactiveMarginLeft;
    const int marginTop = active ? s.activeMarginTop : s.inactiveMarginTop;
    const int marginRight = active ? s.activeMarginRight : s.inactiveMarginRight;
    const int overlap = active ? s.activeOverlap : 0;
    // Active tab, pen at x 100, side margins 1, overlap 2, width 50: the inner part runs from 99
    // to 149 and the outer from 98 to 150. The pen moves to 148, so the tab reaches 2 pixels past
    // the pen on the left and 2 pixels into the next tab.
    pen.x += marginLeft - overlap;
    const RECT inner{pen.x, pen.y - h, pen.x + w, pen.y};
    const RECT outer{inner.left - marginLeft, inner.top - marginTop, inner.right + marginRight, inner.bottom};
    pen.x = outer.right - overlap;
    return outer;
}

SIZE ZTabButton::MeasureSample(bool active) const
{
    ZTabItem sample;
    // A negative count would turn into a huge size_t, so it is held at 0.
    sample.text1.assign(static_cast<std::size_t>(std::max(style_->minCaptionChars, 0)), L'#');
    POINT pen{0, 0};
    const RECT r = Measure(pen, active, sample);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void ZTabButton::Draw(HDC dc, const ZTabItem& item, const Colours& colours, bool active, const RECT& visible) const
{
    using namespace tab_pixels;
    const ZTabStyle& s = *style_;
    // Takes off the margins that Measure added, which leaves the inner part.
    const RECT r{visible.left + (active ? s.activeMarginLeft : s.inactiveMarginLeft),
                 visible.top + (active ? s.activeMarginTop : s.inactiveMarginTop),
                 visible.right - (active ? s.activeMarginRight : s.inactiveMarginRight), visible.bottom};
    const bool clipped = !::EqualRect(&visible, &item.rect);
    const bool small = !item.text2.empty();
    // Tabs share a bottom edge, so a taller active tab starts higher. Moving its contents down by
    // the extra keeps them level with those of inactive tabs: with the bottom at 30, tops of 6 + 3
    // and 9 agree.
    const int extra = active ? activeExtra_ : 0;

    Box(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, colours[active ? 3 : 2]);
    {
        // The colour and mode are saved here and put back below, so the caller's DC keeps its
        // settings.
        const COLORREF previousText = ::SetTextColor(dc, colours[active ? 1 : 0]);
        const int previousMode = ::SetBkMode(dc, TRANSPARENT);
        const Selected selected(dc, DrawingFont(active, small));
        // A clipped tab has no thermometer, so its caption may use that space.
        const int textLeft = clipped ? r.left + s.thermometerGap : r.left + leftArea_;
        const int textRight = clipped ? r.right - kClippedRightInset : r.right - rightPad_;
        if (!small) {
            RECT text{textLeft, r.top, textRight, r.bottom - bottomPad_};
            ::DrawTextW(dc, item.text1.c_str(), static_cast<int>(item.text1.size()), &text, kCaptionFormat);
        } else if (const HFONT font = MakeFont(baseFont_, active, true)) {
            // This font serves as a pattern: DrawTwoLineCaption copies its description and
            // replaces the height.
            DrawTwoLineCaption(dc, item.text1, item.text2, POINT{textLeft, r.top + s.twoLineInset + extra},
                               POINT{textRight, r.bottom - s.twoLineInset}, s.twoLineGap, font);
            ::DeleteObject(font);
        }
        ::SetBkMode(dc, previousMode);
        ::SetTextColor(dc, previousText);
    }

    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // A sliver of a tab gets no left edge; with inactive margins of 1 and 1 the width must be at
    // least 4.
    if (width > s.inactiveMarginLeft + s.inactiveMarginRight + 1)
        Column(dc, r.left - 1, r.top, height, colours[6]);
    // The top edge is drawn above the filled box, in two rows for inactive and square active tabs
    // and three for rounded ones.
    if (!active) {
        Pixel(dc, r.left, r.top - 1, colours[6]);
        RowFromTo(dc, r.left + 1, r.right - 1, r.top - 1, colours[2]);
        Row(dc, r.left + 1, r.top - 2, width - 2, colours[6]);
        Pixel(dc, r.right - 1, r.top - 1, colours[7]);
    } else if (!s.rounded) {
        Pixel(dc, r.left - 1, r.top, colours[5]);
        Pixel(dc, r.left, r.top, colours[4]);
        Pixel(dc, r.left, r.top - 1, colours[5]);
        Row(dc, r.left + 1, r.top - 1, width - 2, colours[4]);
        Pixel(dc, r.right - 1, r.top - 1, colours[7]);
        Row(dc, r.left + 1, r.top - 2, width - 2, colours[5]);
    } else {
        // Each higher row starts one pixel further in, at left - 1, left and left + 1, which steps
        // the corner into a curve.
        Pixel(dc, r.left - 1, r.top - 1, colours[5]);
        RowFromTo(dc, r.left, r.right - 1, r.top - 1, colours[4]);
        Pixel(dc, r.right, r.top - 1, colours[5]);
        Pixel(dc, r.left, r.top - 2, colours[5]);
        RowFromTo(dc, r.left + 1, r.right - 2, r.top - 2, colours[4]);
        Pixel(dc, r.right - 1, r.top - 2, colours[5]);
        RowFromTo(dc, r.left + 1, r.right - 2, r.top - 3, colours[5]);
    }
    Column(dc, r.right, r.top, height, colours[7]);
    // The second right column starts one pixel lower to continue the rounded corner.
    if (s.rounded)
        Column(dc, r.right + 1, r.top + 1, height - 1, colours[8]);

    if (item.text1.empty() || clipped)
        return;
    // Both marks stay in the middle when the prices give no range; requiring low below high also
    // avoids a division by zero.
    double closeFraction = 0.5;
    double openFraction = 0.5;
    if (item.thermometerEnabled && item.low < item.high) {
        // Fractions count down from the top: with low 10 and high 20, a close of 18 gives 0.2 and
        // an open of 12 gives 0.8.
        closeFraction = 1 - (item.close - item.low) / (item.high - item.low);
        openFraction = 1 - (item.open - item.low) / (item.high - item.low);
    }
    // Taking the extra off the height gives both kinds of tab the same bar: with an inset of 2, 24
    // - 4 - 3 - 1 and 21 - 4 - 0 - 1 are both 16.
    thermometer_->Draw(dc, POINT{r.left + s.thermometerInsetX, r.top + s.thermometerInsetY + extra},
                       height - 2 * s.thermometerInsetY - extra - 1, closeFraction, openFraction,
                       item.thermometerEnabled);
}

void DrawTwoLineCaption(HDC dc, const std::wstring& line1, const std::wstring& line2, POINT topLeft, POINT bottomRight,
                        int gap, HFONT font)
{
    // The passed font is only read and stays the caller's; the trial and caption fonts made here
    // are deleted here.
    const int h = bottomRight.y - topLeft.y;
    LOGFONTW description{};
    if (!::GetObjectW(font, sizeof description, &description))
        return;
    description.lfHeight = kProbeHeight;
    const HFONT probe = ::CreateFontIndirectW(&description);
    if (!probe)
        return;
    // Kept for the end, because a font has to leave the DC before it is deleted.
    const HGDIOBJ previous = ::SelectObject(dc, probe);
    OUTLINETEXTMETRICW metrics;
    const int ascent400 = OutlineMetrics(dc, metrics) ? metrics.otmAscent : 0;
    // Without a positive ascent no height follows; without a caption font nothing is drawn.
    HFONT caption = nullptr;
    if (ascent400 > 0) {
        // Scales the trial height by the wanted ascent over the measured one. A box of 30 with gap
        // 2 wants 14; a measured ascent of 360 gives 14 / 360 * -400, cut to -15.
        description.lfHeight = static_cast<LONG>((h - gap) * 0.5 / ascent400 * kProbeHeight);
        caption = ::CreateFontIndirectW(&description);
    }
    ::SelectObject(dc, caption ? caption : previous);
    ::DeleteObject(probe);
    if (!caption)
        return;

    // Reads the metrics again, now at the caption's real size.
    OutlineMetrics(dc, metrics);
    const int a = metrics.otmAscent;
    const int d = metrics.otmDescent;  // negative: below the baseline
    const int g = static_cast<int>(metrics.otmLineGap);
    const double half = h / 2.0;
    // The second term leaves room for the full ascent and descent. With top 10, half 15, ascent
    // 14, descent -3, line gap 1 and gap 2, the terms are 25 and 27, so the line ends at 27.
    RECT first{topLeft.x, topLeft.y, bottomRight.x,
               std::max(static_cast<int>(topLeft.y + half) - (g + d + gap), a + topLeft.y - d)};
    // Subtracting the negative descent puts the bottom below the box, at 43 for a box ending at
    // 40, so the baseline rests near the box's edge and descenders hang under it.
    RECT second{topLeft.x, static_cast<int>(bottomRight.y - half), bottomRight.x, bottomRight.y - d};
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, line1.c_str(), static_cast<int>(line1.size()), &first, kCaptionFormat);
    ::DrawTextW(dc, line2.c_str(), static_cast<int>(line2.size()), &second, kCaptionFormat);
    ::SelectObject(dc, previous);
    ::DeleteObject(caption);
}
