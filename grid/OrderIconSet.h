// The order icons of the ladder's order cells: 31 icons (order types, their variants, finished and
// filled orders, the secondary marks), one set at 16 and one at 12 pixels, drawn plainly, greyed or
// tinted.
#pragma once

#include <array>
#include <cstdint>

#include "ordermodel/OrderIcon.h"
#include "platform/gdi/gdi_types.h"

class OrderIconSet {
public:
    static constexpr int kCount = 31;
    // The set of the 12-pixel icons for Get.
    static constexpr int kSmall = 1;

    // The module's set, loaded from its icon resources on first use and kept until it unloads: kind
    // kSmall gives the 12-pixel set, any other the 16-pixel set.
    static const OrderIconSet& Get(int kind);
    // The resource ids of an index, at 16 and at 12 pixels.
    static std::uint16_t ResourceId(int index, bool small);

    // A set over these icons, which it destroys when it goes (null entries draw nothing).
    explicit OrderIconSet(const std::array<HICON, kCount>& icons) : icons_(icons) {}
    ~OrderIconSet();
    OrderIconSet(const OrderIconSet&) = delete;
    OrderIconSet& operator=(const OrderIconSet&) = delete;

    // The icons of the module found for each id (the class library's resource search), at the size.
    static std::array<HICON, kCount> Load(int size);

    HICON GetIcon(int index) const;
    // Draws the icon at (x, y) in width x height; nothing for an index outside 0..30. Highlighted (it
    // wins over disabled) tints the icon's shape with 0x5F6954 at one half, disabled greys it with
    // 0x848484 at 0.9; outside the shape the destination stays.
    void Draw(HDC dc, int x, int y, const OrderIcon& icon, int width, int height) const;

private:
    std::array<HICON, kCount> icons_;
};
