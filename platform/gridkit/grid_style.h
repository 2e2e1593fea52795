// Cell styles of the grid kit. A style holds any subset of the attributes a cell can have (control id,
// font, interior, text colour, the four borders, the value and user attributes); the grid composes the
// style of a cell from its standard style and the cell's stored style, and the cell's control draws it.
//
// Colours in styles may name a system colour: a value whose top byte b lies between 0x41 and 0xFE
// stands for system colour 0xFE - b (GXSysColor makes one); a value with top byte 0 is a plain RGB
// colour. GXResolveColor turns either into the colour to draw with.
#pragma once

#include <map>
#include <optional>

#include "platform/core/colorref.h"
#include "platform/core/cstring.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gridkit/grid_types.h"

constexpr COLORREF GXSysColor(int index) { return static_cast<COLORREF>(0xFE - index) << 24; }
COLORREF GXResolveColor(COLORREF color);

// A font as a LOGFONTW.
class CGXFont {
public:
    CGXFont() = default;
    explicit CGXFont(const LOGFONTW& font) : m_font(font) {}

    CGXFont& SetLogFont(const LOGFONTW& font)
    {
        m_font = font;
        return *this;
    }
    const LOGFONTW& GetLogFont() const { return m_font; }

    bool operator==(const CGXFont& other) const;

private:
    LOGFONTW m_font{};
};

// A brush for the cell's interior: solid in a colour, or none (BS_NULL, the interior is not painted).
class CGXBrush {
public:
    CGXBrush() = default;
    explicit CGXBrush(COLORREF color, UINT style = BS_SOLID) : m_style(style), m_color(color) {}

    CGXBrush& SetStyle(UINT style)
    {
        m_style = style;
        return *this;
    }
    CGXBrush& SetColor(COLORREF color)
    {
        m_color = color;
        return *this;
    }
    UINT GetStyle() const { return m_style; }
    COLORREF GetColor() const { return m_color; }
    bool operator==(const CGXBrush& o) const { return m_style == o.m_style && m_color == o.m_color; }

private:
    UINT m_style = BS_SOLID;
    COLORREF m_color = GXSysColor(5);  // COLOR_WINDOW
};

// A pen for a border: a pen style (PS_SOLID, PS_DOT, ..., PS_NULL for no line), a width and a colour.
class CGXPen {
public:
    CGXPen() = default;
    CGXPen(int style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}

    CGXPen& SetStyle(int style)
    {
        m_style = style;
        return *this;
    }
    CGXPen& SetWidth(int width)
    {
        m_width = width;
        return *this;
    }
    CGXPen& SetColor(COLORREF color)
    {
        m_color = color;
        return *this;
    }
    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }
    // Whether the pen draws a line of at least one pixel.
    bool IsVisible() const { return m_style != PS_NULL && m_width > 0; }
    bool operator==(const CGXPen& o) const
    {
        return m_style == o.m_style && m_width == o.m_width && m_color == o.m_color;
    }

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};

class CGXStyle {
public:
    CGXStyle& SetControl(WORD id)
    {
        m_control = id;
        return *this;
    }
    CGXStyle& SetFont(const CGXFont& font)
    {
        m_font = font;
        return *this;
    }
    CGXStyle& SetInterior(const CGXBrush& brush)
    {
        m_interior = brush;
        return *this;
    }
    CGXStyle& SetInterior(COLORREF color) { return SetInterior(CGXBrush(color)); }
    CGXStyle& SetTextColor(COLORREF color)
    {
        m_textColor = color;
        return *this;
    }
    CGXStyle& SetBorders(GXBorderType border, const CGXPen& pen)
    {
        m_borders[border] = pen;
        return *this;
    }
    CGXStyle& SetValue(const CString& value)
    {
        m_value = value;
        return *this;
    }
    // The value as decimal text.
    CGXStyle& SetValue(long value);
    CGXStyle& SetValueType(GXValueType type)
    {
        m_valueType = type;
        return *this;
    }
    CGXStyle& SetUserAttribute(WORD id, const CString& value)
    {
        m_userAttributes[id] = value;
        return *this;
    }

    bool GetIncludeControl() const { return m_control.has_value(); }
    bool GetIncludeFont() const { return m_font.has_value(); }
    bool GetIncludeInterior() const { return m_interior.has_value(); }
    bool GetIncludeTextColor() const { return m_textColor.has_value(); }
    bool GetIncludeBorders(GXBorderType border) const { return m_borders[border].has_value(); }
    bool GetIncludeValue() const { return m_value.has_value(); }
    bool GetIncludeValueType() const { return m_valueType.has_value(); }
    bool GetIncludeUserAttribute(WORD id) const { return m_userAttributes.count(id) != 0; }

    // The attribute, or its default when the style does not include it: the static-text control, a
    // default LOGFONTW, a solid window-colour interior, the window-text colour, no border (PS_NULL),
    // the empty value, text.
    WORD GetControl() const { return m_control.value_or(GX_IDS_CTRL_STATIC); }
    const CGXFont& GetFont() const;
    CGXBrush GetInterior() const { return m_interior.value_or(CGXBrush()); }
    COLORREF GetTextColor() const { return m_textColor.value_or(GXSysColor(8)); }  // COLOR_WINDOWTEXT
    CGXPen GetBorders(GXBorderType border) const { return m_borders[border].value_or(CGXPen(PS_NULL, 0, 0)); }
    const CString& GetValue() const;
    GXValueType GetValueType() const { return m_valueType.value_or(GX_VT_STRING); }
    // The value read as a decimal integer (0 when it does not start with one).
    long GetLongValue() const;
    // The user attribute, empty when the style has none of that id.
    const CString& GetUserAttribute(WORD id) const;

    // Merges another style in (see GXModifyType).
    CGXStyle& ChangeStyle(const CGXStyle& other, GXModifyType mode);

private:
    std::optional<WORD> m_control;
    std::optional<CGXFont> m_font;
    std::optional<CGXBrush> m_interior;
    std::optional<COLORREF> m_textColor;
    std::optional<CGXPen> m_borders[gxBorderCount];
    std::optional<CString> m_value;
    std::optional<GXValueType> m_valueType;
    std::map<WORD, CString> m_userAttributes;
};
