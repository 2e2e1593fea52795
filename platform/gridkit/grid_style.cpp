/*
 * Implements colour resolving, the style getters that need a fallback object, and the merging of
 * styles. An attribute is an optional, so a missing one differs from one set to its default;
 * ChangeStyle relies on this when it layers one style over another.
 */
#include "platform/gridkit/grid_style.h"

#include <cstring>
#include <cwchar>

#include "platform/gdi/gdi.h"

COLORREF GXResolveColor(COLORREF color)
{
    const DWORD top = color >> 24;
    // GXSysColor(5) is 0xF9000000, and 0xFE - 0xF9 gives 5 back. Any other top byte is dropped and
    // the low 24 bits are used as RGB.
    if (top >= 0x41 && top <= 0xFE)
        return GetSysColor(static_cast<int>(0xFE - top));
    return color & 0x00FFFFFF;
}

// Compares raw bytes, so characters after the face name's terminator count as well.
bool CGXFont::operator==(const CGXFont& other) const { return std::memcmp(&m_font, &other.m_font, sizeof m_font) == 0; }

CGXStyle& CGXStyle::SetValue(long value)
{
    CString text;
    text.Format(L"%ld", value);
    return SetValue(text);
}

const CGXFont& CGXStyle::GetFont() const
{
    // The getter answers a reference, so the fallback must outlive the call.
    static const CGXFont none;
    return m_font ? *m_font : none;
}

const CString& CGXStyle::GetValue() const
{
    static const CString empty;
    return m_value ? *m_value : empty;
}

long CGXStyle::GetLongValue() const
{
    if (!m_value)
        return 0;
    return std::wcstol(static_cast<const wchar_t*>(*m_value), nullptr, 10);
}

const CString& CGXStyle::GetUserAttribute(WORD id) const
{
    static const CString empty;
    const auto it = m_userAttributes.find(id);
    return it == m_userAttributes.end() ? empty : it->second;
}

namespace {

// Takes one attribute of the other style: always when overriding, only when missing when applying.
template <typename T>
void Merge(std::optional<T>& mine, const std::optional<T>& theirs, GXModifyType mode)
{
    // An attribute missing in the other style never clears this one, in either mode.
    if (theirs && (mode == gxOverride || !mine))
        mine = theirs;
}

}  // namespace

CGXStyle& CGXStyle::ChangeStyle(const CGXStyle& other, GXModifyType mode)
{
    // Copying replaces everything, so attributes the other style lacks disappear here too.
    if (mode == gxCopy) {
        *this = other;
        return *this;
    }
    Merge(m_control, other.m_control, mode);
    Merge(m_font, other.m_font, mode);
    Merge(m_interior, other.m_interior, mode);
    Merge(m_textColor, other.m_textColor, mode);
    for (int b = 0; b < gxBorderCount; ++b)
        Merge(m_borders[b], other.m_borders[b], mode);
    Merge(m_value, other.m_value, mode);
    Merge(m_valueType, other.m_valueType, mode);
    // User attributes merge id by id; ids found only in this style stay.
    for (const auto& [id, value] : other.m_userAttributes)
        if (mode == gxOverride || !m_userAttributes.count(id))
            m_userAttributes[id] = value;
    return *this;
}
