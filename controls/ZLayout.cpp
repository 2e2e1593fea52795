// Measuring, arranging and drawing the caption tree.
#include "controls/ZLayout.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/core/text.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "platform/window/window.h"
#include "platform/window/window_dc.h"

namespace ZLayout {

namespace {

constexpr UINT kBaselineFormat = 0xFFFFFFFF;
constexpr UINT kCellDrawFlags = DT_NOCLIP | DT_NOPREFIX;    // 0x900
// With this alignment, TextOutW takes x as the middle of the text and y as its baseline.
constexpr UINT kCentredBaseline = TA_CENTER | TA_BASELINE;  // 30
// The largest character height (pixels) a cell's font takes, whatever sizes the markup asks for: a
// caption cell taller than a screen shows nothing more, and fonts of absurd sizes exhaust memory when
// their glyphs are drawn.
constexpr LONG kMaxCellFontHeight = 1024;

// Compared field by field, because the characters after the terminator of lfFaceName may differ
// between two equal descriptions.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::wcscmp(a.lfFaceName, b.lfFaceName) == 0;
}

bool IsAllZero(const LOGFONTW& font) { return SameFont(font, LOGFONTW{}); }

// Sizes add up in a wider type and stay within the int range, whatever the markup's numbers.
int Saturated(double value)
{
    // The bounds are tested before the cast, since converting a double outside the int range is
    // undefined.
    return value >= INT_MAX ? INT_MAX : value <= INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The share of the available room a cell may take: room x percent / 100, in double precision,
// truncated toward zero.
int PercentOf(int room, int percent) { return Saturated(room * static_cast<double>(percent) * 0.01); }

// Selects a font into a DC for the lifetime of the object, and deletes it afterwards when it made it.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font, bool owned) : dc_(dc), font_(font), owned_(owned)
    {
        // A null font selects nothing, and the destructor then restores nothing, so the DC keeps
        // its own font.
        previous_ = font ? SelectObject(dc, font) : nullptr;
    }
    ~SelectedFont()
    {
        // The previous font goes back first, because a font should not be deleted while it is
        // selected into a DC.
        if (font_)
            SelectObject(dc_, previous_);
        if (owned_ && font_)
            DeleteObject(font_);
    }
    // A copy would restore and delete the same font twice. SelectBaseFont can still return one by
    // value, because the result is built directly in the caller's variable.
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC dc_;
    HFONT font_;
    bool owned_;
    HGDIOBJ previous_;
};

// The base font of the context for a plain caption; the DC's own font when the context has none.
SelectedFont SelectBaseFont(const LayoutContext& context, HDC dc)
{
    if (IsAllZero(context.font))
        return SelectedFont(dc, nullptr, false);
    return SelectedFont(dc, CreateFontIndirectW(&context.font), true);
}

LayoutContext MakeContext(HDC dc, ZLayoutElement* element, const LOGFONTW& font, const RECT& rect,
                          bool showOptionalCells, bool ignoreCellColors)
{
    LayoutContext context;
    context.measureActualText = false;
    context.dc = dc;
    context.width = rect.right - rect.left;
    context.height = rect.bottom - rect.top;
    context.font = font;
    // Null for a plain caption, whose ZTextElement does not use root. Rows and cells do
    // dereference it.
    context.root = dynamic_cast<ZGridLayout*>(element);
    context.showOptionalCells = showOptionalCells;
    context.ignoreCellColors = ignoreCellColors;
    return context;
}

}  // namespace

// ---- ZTextElement ----

void ZTextElement::Measure(LayoutContext& context)
{
    // Measured in the base font the caption is drawn in, not in whatever the DC holds.
    SelectedFont selected = SelectBaseFont(context, context.dc);
    SIZE extent{};
    GetTextExtentPoint32W(context.dc, text.c_str(), static_cast<int>(text.size()), &extent);
    width = extent.cx;
    height = extent.cy;
}

void ZTextElement::Draw(LayoutContext& context, HDC dc, RECT& rect)
{
    SelectedFont selected = SelectBaseFont(context, dc);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ---- ZGridLayout ----

ZGridLayout::~ZGridLayout() { Clear(); }

void ZGridLayout::Clear()
{
    rows.clear();
    // The cache owns these handles; cells borrow them through SelectedFont with owned set to
    // false.
    for (const CachedFont& entry : fontCache)
        DeleteObject(entry.handle);
    fontCache.clear();
}

int ZGridLayout::GetWidth()
{
    int widest = 0;
    for (const auto& row : rows)
        widest = std::max(widest, row->GetWidth());
    return widest;
}

int ZGridLayout::GetHeight()
{
    double total = 0;
    for (const auto& row : rows)
        total += row->GetHeight();
    // Spacing lies between rows, not after the last: three rows of 10 with a spacing of 2 make 34.
    if (HasRowSpacing() && rows.size() > 1)
        total += static_cast<double>(GetRowSpacing()) * static_cast<double>(rows.size() - 1);
    return Saturated(total);
}

int ZGridLayout::GetRowSpacing() const
{
    // Smart spacing leaves at least one pixel below the deepest descent: with rowSpacing 2 and
    // maxDescent 4 the result is 5. It relies on maxDescent from the last Measure.
    return smartRowSpacing ? std::max(rowSpacing, Saturated(maxDescent + 1.0)) : rowSpacing;
}

int ZGridLayout::GetColumnWidth(int column)
{
    int widest = 0;
    // A row too short to have this column is passed over.
    for (const auto& row : rows)
        if (column >= 0 && column < static_cast<int>(row->cells.size()))
            widest = std::max(widest, row->cells[column]->GetWidth());
    return widest;
}

void ZGridLayout::Measure(LayoutContext& context)
{
    // Reset first, so that a repeated measuring does not keep a larger descent from earlier texts.
    maxDescent = 0;
    for (const auto& row : rows) {
        row->Measure(context);
        maxDescent = std::max(maxDescent, row->GetMaxDescent());
    }
}

void ZGridLayout::Arrange(LayoutContext& context, int width, int height)
{
    // Spare height is handed out from the top. With two rows of 10, a height of 30 and no row
    // spacing, the first row is offered 20; if it takes all of it, total becomes 30 and the second
    // is offered just its own 10.
    int total = GetHeight();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ZGridRow& row = *rows[i];
        const int before = row.GetHeight();
        double offered = static_cast<double>(before) + height - total;
        if (HasRowSpacing())
            offered -= static_cast<double>(GetRowSpacing()) * static_cast<double>(i);
        row.Arrange(context, width, Saturated(offered));
        total = Saturated(static_cast<double>(total) + row.GetHeight() - before);
    }
}

void ZGridLayout::Draw(LayoutContext& context, HDC dc, RECT& rect)
{
    // Centring below changes this copy and leaves the caller's rectangle as it was.
    RECT r = rect;
    if (autoUpdate) {
        // With autoUpdate the sizes follow the texts as they read now instead of the samples. The
        // flag is put back because the context belongs to the caller. Without autoUpdate, drawing
        // uses the sizes left by the last arranging.
        const bool measuredActualText = context.measureActualText;
        context.measureActualText = true;
        Measure(context);
        Arrange(context, r.right - r.left, r.bottom - r.top);
        context.measureActualText = measuredActualText;
        const int width = GetWidth(), height = GetHeight();
        // A block narrower than the rectangle is centred: a width of 60 in 0 to 100 gives 20 to
        // 80. A wider one keeps the left edge.
        if (r.right - r.left > width) {
            r.left += (r.right - r.left - width) / 2;
            r.right = r.left + width;
        }
        if (r.bottom - r.top > height) {
            r.top += (r.bottom - r.top - height) / 2;
            r.bottom = r.top + height;
        }
    }
    int top = r.top;
    for (const auto& row : rows) {
        RECT rowRect{r.left, top, r.right, Saturated(static_cast<double>(top) + row->GetHeight())};
        row->Draw(context, dc, rowRect);
        top = Saturated(static_cast<double>(rowRect.bottom) + (HasRowSpacing() ? GetRowSpacing() : 0));
    }
}

// The search is linear over the distinct fonts requested so far. The handle stays valid until the
// layout is cleared, and callers must not delete it. A failed creation returns null and is not
// cached, so the next request tries again.
HFONT ZGridLayout::GetFont(const LOGFONTW& font)
{
    for (const CachedFont& entry : fontCache)
        if (SameFont(entry.font, font))
            return entry.handle;
    HFONT handle = CreateFontIndirectW(&font);
    if (handle)
        fontCache.push_back(CachedFont{font, handle});
    return handle;
}

// Without an owner the text is returned unchanged.
std::wstring ZGridLayout::ExpandText(const std::wstring& text) { return params ? params->ExpandText(text) : text; }

LOGFONTW ZGridLayout::GetCellParams(const std::wstring& name)
{
    return params ? params->GetCellParams(name) : LOGFONTW{};
}

// ---- ZGridRow ----

int ZGridRow::GetWidth()
{
    double total = 0;
    for (const auto& cell : cells)
        total += cell->GetWidth();
    return Saturated(total);
}

int ZGridRow::GetHeight()
{
    int tallest = 0;
    for (const auto& cell : cells)
        tallest = std::max(tallest, cell->GetHeight());
    return tallest;
}

void ZGridRow::Measure(LayoutContext& context)
{
    maxDescent = 0;
    for (const auto& cell : cells) {
        cell->Measure(context);
        maxDescent = std::max(maxDescent, cell->GetDescent());
    }
}

void ZGridRow::Arrange(LayoutContext& context, int width, int height)
{
    // Each cell is offered its column's width plus the row's spare width. For a single row with
    // columns of 30 and 40 and a width of 100, the first cell is offered 60; if it takes that, the
    // row is full and the second is offered its own 40.
    int rowWidth = GetWidth();
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const int columnWidth = context.root->GetColumnWidth(static_cast<int>(c));
        cells[c]->Arrange(context, Saturated(static_cast<double>(columnWidth) + width - rowWidth), height);
        // The row's width is summed again once a cell outgrows its column, so that later cells are
        // not offered room already taken.
        if (cells[c]->GetWidth() > columnWidth)
            rowWidth = GetWidth();
    }
}

void ZGridRow::Draw(LayoutContext& context, HDC dc, RECT& rect)
{
    int left = rect.left;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        // The right edge comes from the column and not from the cell, which keeps the cells of all
        // rows aligned.
        const int right = Saturated(static_cast<double>(left) + context.root->GetColumnWidth(static_cast<int>(c)));
        RECT cellRect{left, rect.top, right, rect.bottom};
        cells[c]->Draw(context, dc, cellRect);
        left = cellRect.right;
    }
}

// ---- ZGridCell ----

LOGFONTW ZGridCell::ComputeFont(const LayoutContext& context)
{
    // Starts from the base font; a named font replaces everything but the height, so fontRatio
    // still scales the base size.
    LOGFONTW result = context.font;
    if (!fontFaceName.empty() && context.root) {
        result = context.root->GetCellParams(fontFaceName);
        result.lfHeight = context.font.lfHeight;
    }
    // At 100 percent the size stays as it is, whatever the bounds.
    if (fontScale.percent != 100) {
        // Scaled for the resolution of the DC the caption is measured and drawn on.
        result = context.dc ? fontScale.Apply(result, GetDeviceCaps(context.dc, LOGPIXELSY))
                            : fontScale.Apply(result, HWND{nullptr});
        // Both signs are bounded, because GDI reads a negative height as a character height and a
        // positive one as a cell height.
        result.lfHeight = std::clamp(result.lfHeight, -kMaxCellFontHeight, kMaxCellFontHeight);
    }
    // The cell's weight overrides that of the base or named font, even when the markup sets none
    // and the default of 400 applies.
    result.lfWeight = textWeight;
    return result;
}

LayoutContext ZGridCell::NestedContext(const LayoutContext& context) const
{
    // The base font is passed on as it came, so this cell's own fontRatio does not scale the
    // nested texts. Percentages inside refer to this cell's size, and optional cells inside are
    // kept, since dropping is decided by the cell that holds them.
    LayoutContext nested = context;
    nested.width = width;
    nested.height = height;
    nested.root = layout.get();
    nested.showOptionalCells = true;
    return nested;
}

void ZGridCell::Measure(LayoutContext& context)
{
    // Computed here and kept, because Draw uses the stored font and does not work it out again. A
    // cell must therefore be measured before it is drawn.
    font = ComputeFont(context);
    if (IsDropped(context)) {
        // A dropped cell has no size, so it adds nothing to its column's width or its row's
        // height.
        width = 0;
        height = 0;
        return;
    }
    if (layout) {
        // The owner is handed down before the nested layout is measured, because its cells need it
        // for placeholders and named fonts.
        layout->params = context.root ? context.root->params : nullptr;
        LayoutContext nested = NestedContext(context);
        layout->Measure(nested);
        width = layout->GetWidth();
        height = layout->GetHeight();
        descent = layout->maxDescent;
        return;
    }
    ZGridLayout* root = context.root;
    HDC dc = context.dc;
    SelectedFont selected(dc, root->GetFont(font), false);
    // The sample is measured as written, without expanding placeholders; the cell's text is
    // expanded first.
    const std::wstring measured = !context.measureActualText && !textMax.empty() ? textMax : root->ExpandText(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, measured.c_str(), static_cast<int>(measured.size()), &extent);
    width = extent.cx;
    // In baseline mode the height is the ascent alone. The descent is reported separately and
    // hangs into the space below the row, which is what smart spacing reserves.
    if (root->HasRowSpacing()) {
        OUTLINETEXTMETRICW outline{};
        outline.otmSize = sizeof outline;
        if (GetOutlineTextMetricsW(dc, sizeof outline, &outline)) {
            height = static_cast<int>(outline.otmAscent);
            // Outline metrics give the descent as a negative number, the plain metrics below as a
            // positive one: -4 here is stored as 4. The plain metrics serve fonts without outline
            // data.
            descent = -outline.otmDescent;
        } else {
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            height = metrics.tmAscent;
            descent = metrics.tmDescent;
        }
    } else {
        height = extent.cy;
    }
}

void ZGridCell::Arrange(LayoutContext& context, int offeredWidth, int offeredHeight)
{
    if (IsDropped(context)) {
        width = 0;
        height = 0;
        return;
    }
    // A cell grows up to its percentage of the layout's room, capped by the offer, and never
    // shrinks below its measured size. With a room of 200, 50 percent, an offer of 80 and a
    // measured width of 30, it becomes 80. At 0 percent the measured size stays.
    width = std::max(width, std::min(offeredWidth, PercentOf(context.width, widthPercent)));
    height = std::max(height, std::min(offeredHeight, PercentOf(context.height, heightPercent)));
    // This follows the sizing above because NestedContext passes the cell's new width and height
    // on.
    if (layout) {
        LayoutContext nested = NestedContext(context);
        layout->Arrange(nested, width, height);
    }
}

void ZGridCell::Draw(LayoutContext& context, HDC dc, RECT& rect)
{
    if (IsDropped(context))
        return;
    // Saved and put back at the end, so a coloured cell does not tint the cells drawn after it.
    const COLORREF previousColor = GetTextColor(dc);
    if (textColor != CLR_INVALID && !context.ignoreCellColors)
        SetTextColor(dc, textColor);
    {
        // The inner block ends the font's selection before the text colour is restored.
        SelectedFont selected(dc, context.root->GetFont(font), false);
        if (layout) {
            LayoutContext nested = NestedContext(context);
            layout->Draw(nested, dc, rect);
        } else {
            const std::wstring shown = context.root->ExpandText(text);
            // Either the cell's own format or the layout's row spacing leads to baseline drawing,
            // so in baseline mode the textFormat flags have no effect.
            if (textFormat != kBaselineFormat && !context.root->HasRowSpacing()) {
                DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &rect, textFormat | kCellDrawFlags);
            } else {
                const UINT previousAlign = SetTextAlign(dc, kCentredBaseline);
                const int previousMode = SetBkMode(dc, TRANSPARENT);
                // The bottom edge serves as the baseline, which fits a height made of the ascent
                // alone. The x position is the middle: 10 to 50 gives 30.
                TextOutW(dc, rect.left + (rect.right - rect.left) / 2, rect.bottom, shown.c_str(),
                         static_cast<int>(shown.size()));
                SetTextAlign(dc, previousAlign);
                SetBkMode(dc, previousMode);
            }
        }
    }
    SetTextColor(dc, previousColor);
}

// ---- Entry points ----

void ArrangeLayout(HWND window, ZLayoutElement* element, const LOGFONTW& font, const RECT& rect, bool showOptionalCells)
{
    if (!element)
        return;
    // A null window yields the DC of the screen.
    HDC dc = GetDC(window);
    LayoutContext context = MakeContext(dc, element, font, rect, showOptionalCells, false);
    // Measuring must come first, because arranging only enlarges the sizes it finds.
    element->Measure(context);
    element->Arrange(context, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(window, dc);
}

void DrawLayout(HWND window, HDC dc, ZLayoutElement* element, const LOGFONTW& font, RECT& rect, bool showOptionalCells,
                bool ignoreCellColors)
{
    if (!element)
        return;
    // Nothing is measured at this point, so a layout without autoUpdate needs an earlier
    // ArrangeLayout to have sizes and fonts.
    LayoutContext context = MakeContext(dc, element, font, rect, showOptionalCells, ignoreCellColors);
    element->Draw(context, dc, rect);
}

std::wstring ReplaceLayoutVariables(const std::wstring& text, const std::map<std::wstring, std::wstring>& variables)
{
    std::wstring result = text;
    for (const auto& [key, value] : variables) {
        // An empty key would be found at every position, and inserting a value each time would
        // never end.
        if (key.empty())
            continue;
        // Going on behind the inserted value lets a value contain its own key: replacing a with ab
        // turns aa into abab and stops.
        for (std::size_t at = result.find(key); at != std::wstring::npos; at = result.find(key, at + value.size()))
            result.replace(at, key.size(), value);
    }
    return result;
}

std::wstring FormatFontScaleAttributes(const FontScale& scale)
{
    // A scale of 120 with bounds 5 and 20 gives fontRatio='120' minFontSize='5' maxFontSize='20'.
    // There is no space at either end, so the caller separates it from neighbouring attributes.
    return platform::FormatWide(L"%s='%d' %s='%d' %s='%d'", L"fontRatio", scale.percent, L"minFontSize", scale.minSize,
                                L"maxFontSize", scale.maxSize);
}

std::wstring EscapeMarkupText(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    // One pass over the source characters, so the ampersands of entities already written are not
    // escaped again. Text that is escaped beforehand would be escaped twice.
    for (const wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace ZLayout
