// The cell of the average-price column: two price texts of the level, centred by the wider one, the
// upper in the ask colour and the lower in the bid colour. The row filling chooses the texts.
#pragma once

#include <string>

#include "grid/CCell.h"

class CAvgPriceCell : public CCell {
public:
    // Reset: no texts.
    CAvgPriceCell(const IZCellLayoutSettingsItf* settings, bool enabled);

    void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge) override;
    void Reset() override;
    static constexpr CellColorRole kBackgroundRole = eRoleBkgDom;
    EColorIndexes GetBackgroundColorIndex(IZCellGrid& grid, int variant) const override;
    // What an average-price cell draws beyond the common part: its two texts.
    struct Look {
        bool empty = true;
        std::wstring upper;
        std::wstring lower;
        bool operator==(const Look&) const = default;
    };
    void TakeLook(ZGridCellLook& look) const override;

    void SetTexts(const std::wstring& upper, const std::wstring& lower);
    const std::wstring& GetUpperText() const { return upperText_; }
    const std::wstring& GetLowerText() const { return lowerText_; }
    bool IsEmpty() const { return empty_; }

private:
    bool empty_ = true;
    std::wstring upperText_;
    std::wstring lowerText_;
};
