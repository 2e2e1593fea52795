// A dialog item for the tests' templates: a predefined class by ordinal (0x80 button ... 0x85 combo box)
// or a class name, child and visible, at a rectangle in dialog units.
#pragma once

#include "platform/resources/dialog_template.h"
#include "platform/window/styles.h"

namespace vexa::test {

inline platform::DialogItemTemplate DialogItem(std::uint16_t ordinal, const wchar_t* className, DWORD style, int id,
                                               std::int16_t x, std::int16_t y, std::int16_t cx, std::int16_t cy,
                                               const wchar_t* title = L"")
{
    platform::DialogItemTemplate item;
    item.classOrdinal = ordinal;
    item.className = className;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = static_cast<std::uint32_t>(id);
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.title = title;
    return item;
}

}  // namespace vexa::test
