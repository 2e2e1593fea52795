// The cell of the volume column: the volume traded at the price, as a number and, optionally, as a bar
// against the largest volume of the column, in a shade of the cell's background.
#pragma once

#include <cstdint>
#include <string>

#include "grid/CCell.h"

class GridFontSet;

class CVolumeCell : public CCell {
public:
    // What the volume is, which chooses its text colour.
    static constexpr int kPlainVolume = 0;
    static constexpr int kBidTradeVolume = 1;
    static constexpr int kAskTradeVolume = 2;

    using CCell::CCell;

    void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge) override;
    // No text and the plain kind; the bar value and scale stay.
    void Reset() override;
    // Active, the base's background.
    static constexpr CellColorRole kBackgroundRole = eRoleBkgSnake;
    EColorIndexes GetBackgroundColorIndex(IZCellGrid& grid, int variant) const override;
    // What a volume cell draws beyond the common part: the text, its kind and the bar.
    struct Look {
        std::wstring text;
        std::int32_t barValue = 0;
        std::int32_t barScale = 0;
        int kind = kPlainVolume;
        bool operator==(const Look&) const = default;
    };
    void TakeLook(ZGridCellLook& look) const override;

    // The volume rounded to a whole number, abbreviated to five digits; a plain volume of 0 shows
    // nothing, a trade volume of 0 shows "0"; a negative volume or one that is not a finite number shows nothing.
    void SetVolume(double value, int kind);
    void SetBarValue(std::int32_t value) { barValue_ = value; }
    void SetBarScale(std::int32_t scale) { barScale_ = scale; }
    // The size that holds "#####" in font 12, with the margins.
    static SIZE GetPreferredSize(const IZCellLayoutSettingsItf& layout, const GridFontSet& fonts, HDC dc);
    // The bar's colour: the background's channels moved 60 toward the text's brightness.
    static COLORREF BarColor(COLORREF background, COLORREF text);

    const std::wstring& GetText() const { return text_; }
    std::int32_t GetBarValue() const { return barValue_; }
    std::int32_t GetBarScale() const { return barScale_; }
    int GetValueKind() const { return valueKind_; }

private:
    std::wstring text_;
    std::int32_t barValue_ = 0;
    std::int32_t barScale_ = 0;
    int valueKind_ = kPlainVolume;
};
