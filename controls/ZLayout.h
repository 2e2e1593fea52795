// Caption markup: a small XML language that describes a grid of text cells. A layout holds rows, a row
// holds cells, and a cell holds a text (with its own font size relative to the base font, weight,
// colour, alignment, an optional sample text that fixes its width, an optional flag for compact
// captions) or a whole nested layout. The owner supplies the base font, named fonts and the values of
// the placeholders in the texts.
//
//   <layout autoUpdate='1'><row><cell fontRatio='120' textColor='255'>(BuyTake) (q)</cell></row></layout>
//
// Only "layout" is checked as a name (for nested layouts): every element child of a layout is a row,
// every element child of a row is a cell, and every row must have as many cells as the one before it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

#include "controls/FontScale.h"
#include "platform/core/colorref.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/gdi/gdi_types.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace ZLayout {

class ZGridLayout;

// What the owner of a caption supplies.
class IZLayoutParams {
public:
    // The font the owner keeps under that name, or the owner's own font when it keeps none.
    virtual LOGFONTW& GetCellParams(const std::wstring& name) = 0;
    // The text with the owner's placeholders replaced by their values.
    virtual std::wstring ExpandText(const std::wstring& text) = 0;

protected:
    ~IZLayoutParams() = default;
};

// Thrown by value by the parser and the loader.
struct ZLayoutException {
    enum : int {
        eParseError = 0,         // the markup is not well-formed XML (plain text included)
        eCellCountMismatch = 1,  // a row has another number of cells than the row before it
        eNullElement = 2,        // a row or cell element to load is missing
    };
    int code;
};

// The state passed down the tree during one measuring, arranging or drawing pass.
struct LayoutContext {
    // false: a cell with a sample text ("textMax") is measured by the sample.
    bool measureActualText = false;
    HDC dc = nullptr;
    // The room the layout has; the cells' percentages refer to it.
    int width = 0;
    int height = 0;
    LOGFONTW font{};  // the base font
    // The layout whose rows are being processed: column widths, row spacing, font cache, text
    // expansion and named fonts come from it.
    ZGridLayout* root = nullptr;
    bool showOptionalCells = false;
    // true: cells keep the device context's text colour.
    bool ignoreCellColors = false;
};

class ZLayoutElement {
public:
    virtual ~ZLayoutElement() = default;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual void Measure(LayoutContext& context) = 0;
    virtual void Arrange(LayoutContext& context, int width, int height) = 0;
    virtual void Draw(LayoutContext& context, HDC dc, RECT& rect) = 0;
    virtual void Load(const xercesc::DOMElement* element) = 0;
};

// A plain caption: the whole text, measured and drawn centred on one line in the base font.
class ZTextElement : public ZLayoutElement {
public:
    explicit ZTextElement(std::wstring text) : text(std::move(text)) {}

    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    void Measure(LayoutContext& context) override;
    void Arrange(LayoutContext& context, int width, int height) override {}
    void Draw(LayoutContext& context, HDC dc, RECT& rect) override;
    void Load(const xercesc::DOMElement* element) override {}

    int width = 0;
    int height = 0;
    std::wstring text;
};

class ZGridCell;

class ZGridRow : public ZLayoutElement {
public:
    // The sum of the cells' widths.
    int GetWidth() override;
    // The largest cell height.
    int GetHeight() override;
    void Measure(LayoutContext& context) override;
    void Arrange(LayoutContext& context, int width, int height) override;
    void Draw(LayoutContext& context, HDC dc, RECT& rect) override;
    // Throws eNullElement for a null element; the cells are loaded by ZGridLayout::AddRow.
    void Load(const xercesc::DOMElement* element) override;
    virtual int GetMaxDescent() { return maxDescent; }

    std::vector<std::unique_ptr<ZGridCell>> cells;
    int maxDescent = 0;
};

class ZGridLayout : public ZLayoutElement {
public:
    explicit ZGridLayout(IZLayoutParams* params = nullptr) : params(params) {}
    ~ZGridLayout() override;
    ZGridLayout(const ZGridLayout&) = delete;
    ZGridLayout& operator=(const ZGridLayout&) = delete;

    // Parses the markup and loads this layout from its document element. Throws ZLayoutException.
    // No file is ever read: external DTDs and external entities are refused.
    void Parse(const std::wstring& markup);

    // The largest row width.
    int GetWidth() override;
    // The rows' heights, plus the row spacing between each two rows in baseline mode.
    int GetHeight() override;
    void Measure(LayoutContext& context) override;
    void Arrange(LayoutContext& context, int width, int height) override;
    void Draw(LayoutContext& context, HDC dc, RECT& rect) override;
    void Load(const xercesc::DOMElement* element) override;

    // Creates a row of the element's element children and appends it; throws eCellCountMismatch
    // (after appending) when its cell count differs from the previous row's.
    void AddRow(const xercesc::DOMElement* element);
    // The cached font of that description, created on first request.
    HFONT GetFont(const LOGFONTW& font);
    std::wstring ExpandText(const std::wstring& text);
    // A copy of the owner's named font; all zero without an owner.
    LOGFONTW GetCellParams(const std::wstring& name);
    // The widest cell of that column over all rows.
    int GetColumnWidth(int column);
    // Baseline mode: rows separated by a number of pixels, texts on their cells' bottom edges.
    bool HasRowSpacing() const { return rowSpacing > -1; }
    int GetRowSpacing() const;

    bool autoUpdate = false;
    int rowSpacing = -1;
    bool smartRowSpacing = false;
    int maxDescent = 0;
    std::vector<std::unique_ptr<ZGridRow>> rows;
    struct CachedFont {
        LOGFONTW font;
        HFONT handle;
    };
    std::vector<CachedFont> fontCache;
    // Not owned; nested layouts take their parent's when first measured.
    IZLayoutParams* params;

private:
    void Clear();
};

class ZGridCell : public ZLayoutElement {
public:
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    void Measure(LayoutContext& context) override;
    void Arrange(LayoutContext& context, int width, int height) override;
    void Draw(LayoutContext& context, HDC dc, RECT& rect) override;
    // Throws eNullElement for a null element.
    void Load(const xercesc::DOMElement* element) override;
    virtual int GetFontRatio() { return fontScale.percent; }
    virtual int GetDescent() { return descent; }
    virtual void SetWidth(int value) { width = value; }
    virtual void SetHeight(int value) { height = value; }

    int width = 0;
    int height = 0;
    FontScale fontScale{100, 5, 20};  // fontRatio, minFontSize, maxFontSize
    int textWeight = 400;
    int widthPercent = 0;
    int heightPercent = 0;
    COLORREF textColor = CLR_INVALID;  // none: the device context's colour
    UINT textFormat = 37;              // DrawTextW flags; 0xFFFFFFFF: on the baseline
    std::wstring text;
    std::unique_ptr<ZGridLayout> layout;  // a nested layout in place of the text
    std::wstring fontFaceName;
    std::wstring textMax;
    LOGFONTW font{};
    bool optional = false;
    int descent = 0;

private:
    // The cell's font for the base font of the context (computed at every measuring).
    LOGFONTW ComputeFont(const LayoutContext& context);
    // The context a nested layout is measured, arranged and drawn in.
    LayoutContext NestedContext(const LayoutContext& context) const;
    bool IsDropped(const LayoutContext& context) const { return optional && !context.showOptionalCells; }
};

// Measures the element on the window's device context (sample texts, the base font) and arranges it
// into the rectangle's size.
void ArrangeLayout(HWND window, ZLayoutElement* element, const LOGFONTW& font, const RECT& rect,
                   bool showOptionalCells);
// Draws the element into the rectangle of dc.
void DrawLayout(HWND window, HDC dc, ZLayoutElement* element, const LOGFONTW& font, RECT& rect, bool showOptionalCells,
                bool ignoreCellColors);
// The text with every placeholder replaced: for each key in ascending order, every occurrence of it,
// scanning left to right and going on after each inserted value (a value is not searched again for the
// same key; later keys are searched in what earlier replacements produced). An empty key matches
// nothing.
std::wstring ReplaceLayoutVariables(const std::wstring& text, const std::map<std::wstring, std::wstring>& variables);
// fontRatio='p' minFontSize='min' maxFontSize='max', for the cell elements of the views' templates.
std::wstring FormatFontScaleAttributes(const FontScale& scale);
// The text with the five characters that markup reserves (& < > ' ") written as entities, so that a
// text put into a cell or an attribute value stays that text.
std::wstring EscapeMarkupText(const std::wstring& text);

}  // namespace ZLayout
