/*
 * Looks up property colours; callers must resolve the answer with GXResolveColor.
 */
#include "platform/gridkit/grid_param.h"

#include "platform/gdi/gdi.h"

COLORREF CGXProperties::GetColor(int index) const
{
    const auto it = m_colors.find(index);
    return it == m_colors.end() ? GXSysColor(COLOR_WINDOW) : it->second;
}
