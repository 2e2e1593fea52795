// The cell of the greeks column: one option greek of the price level, formatted by the hub, underlined
// in the fast-click colour of the side whose order cell of this row is the hot spot under the mouse.
#pragma once

#include <string>

#include "grid/CCell.h"

class GridFontSet;

class CGreekCell : public CCell {
public:
    // The order column whose hot spot is under the mouse.
    static constexpr int kNoHotSpot = 0;
    static constexpr int kBuyHotSpot = 1;
    static constexpr int kSellHotSpot = 2;

    using CCell::CCell;

    void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge) override;
    // No text, no hot spot.
    void Reset() override;
    // Active, the base's background.
    static constexpr CellColorRole kBackgroundRole = eRoleBkgSnake;
    EColorIndexes GetBackgroundColorIndex(IZCellGrid& grid, int variant) const override;
    // What a greeks cell draws beyond the common part: the text and the hot spot's side.
    struct Look {
        std::wstring text;
        int hotSpotSide = kNoHotSpot;
        bool operator==(const Look&) const = default;
    };
    void TakeLook(ZGridCellLook& look) const override;

    // The size that holds "##########" in font 12, with the margins.
    SIZE Measure(IZCellGrid& grid, HDC dc) const;
    // The same for any layout and font set (the ladder measures font sizes it does not show yet).
    static SIZE Measure(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts);

    const std::wstring& GetText() const { return text_; }
    void SetText(const std::wstring& text) { text_ = text; }
    int GetHotSpotSide() const { return hotSpotSide_; }
    void SetHotSpotSide(int side) { hotSpotSide_ = side; }

private:
    int hotSpotSide_ = kNoHotSpot;
    std::wstring text_;
};
