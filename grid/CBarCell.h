// The cell of the depth-bar columns (eDOMBar, eCumDOMBar): the ask size of the level as a bar along the
// top, the bid size along the bottom, against the scale that fills the whole width.
#pragma once

#include <cstdint>

#include "grid/CCell.h"

class CBarCell : public CCell {
public:
    // Reset: no sizes, no scale.
    CBarCell(const IZCellLayoutSettingsItf* settings, bool enabled);

    void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge) override;
    void Reset() override;
    static constexpr CellColorRole kBackgroundRole = eRoleBkgDom;
    EColorIndexes GetBackgroundColorIndex(IZCellGrid& grid, int variant) const override;
    // What a bar cell draws beyond the common part: its sizes against its scale.
    struct Look {
        bool empty = true;
        std::int32_t bid = 0;
        std::int32_t ask = 0;
        std::int32_t scale = 0;
        bool operator==(const Look&) const = default;
    };
    void TakeLook(ZGridCellLook& look) const override;

    // The column's scale and the level's sizes; a negative size (an unset one) draws no bar.
    void SetSizes(std::int32_t scale, std::int32_t ask, std::int32_t bid);
    // A new scale for the sizes the cell holds.
    void SetScale(std::int32_t scale) { scale_ = scale; }
    // The length of a bar of that size in a width: width x size / scale, at least 1 and at most the
    // width for a size above 0; 0 for no size or no scale.
    static int BarLength(int width, std::int32_t size, std::int32_t scale);

    std::int32_t GetAskSize() const { return askSize_; }
    std::int32_t GetBidSize() const { return bidSize_; }
    std::int32_t GetScale() const { return scale_; }
    bool IsEmpty() const { return empty_; }

private:
    std::int32_t askSize_ = 0;
    std::int32_t bidSize_ = 0;
    std::int32_t scale_ = 0;
    bool empty_ = true;
};
