// The cell of the depth columns (eDOM, eCumDOM): the ask size of the level above right, the bid size
// below left, abbreviated to five digits when longer; an abbreviated size gives the cell a tip text.
#pragma once

#include <cstdint>
#include <string>

#include "grid/CCell.h"

class GridFontSet;

class CDomCell : public CCell {
public:
    // Reset: no sizes.
    CDomCell(const IZCellLayoutSettingsItf* settings, bool enabled);

    void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge) override;
    void Reset() override;
    // The whole rectangle: the depth tip shows anywhere over the cell.
    void GetIconRect(RECT&) const override {}
    static constexpr CellColorRole kBackgroundRole = eRoleBkgDom;
    EColorIndexes GetBackgroundColorIndex(IZCellGrid& grid, int variant) const override;
    // What a depth cell draws beyond the common part: its sizes (the texts follow from them).
    struct Look {
        bool empty = true;
        std::int32_t bid = 0;
        std::int32_t ask = 0;
        bool operator==(const Look&) const = default;
    };
    void TakeLook(ZGridCellLook& look) const override;

    // Note the order: bid first. A size of 0 shows nothing, nor does a negative one (an unset size).
    void SetSizes(std::int32_t bid, std::int32_t ask);
    // Empty unless a text was abbreviated; then both sizes in full ("<ask letter>: <ask>" and
    // "<bid letter>: <bid>" on two lines), or with one side 0 the other alone.
    std::wstring GetTipText() const;
    // The size that holds "#####" in font 11 on two lines, with the margins.
    static SIZE GetPreferredSize(HDC dc, const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts);

    std::int32_t GetAskSize() const { return askSize_; }
    std::int32_t GetBidSize() const { return bidSize_; }
    const std::wstring& GetAskText() const { return askText_; }
    const std::wstring& GetBidText() const { return bidText_; }
    bool IsEmpty() const { return empty_; }

private:
    std::wstring askText_;
    std::wstring bidText_;
    std::int32_t askSize_ = 0;
    std::int32_t bidSize_ = 0;
    bool empty_ = true;
};
