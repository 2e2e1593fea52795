// The cell of the price column: the row's price and, around it, what the trader reads at that price: the
// best ask and bid colours and letters, the work-up colours, an indicator area at the left (the market
// flow's direction triangle, the symbol mark of a marked trade, or the flow circle), the market-movement
// letters, the marks of the studies with a value at this price, the hover and selection frame, the
// limit-price highlight and the fast-click underline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grid/CCell.h"
#include "grid/StudyValue.h"
#include "ordermodel/OMTypes.h"

class GridFontSet;

class CPriceCell : public CCell {
public:
    // What the indicator area shows.
    static constexpr int kUpTriangle = 0;
    static constexpr int kDownTriangle = 1;
    static constexpr int kSymbolMark = 2;
    static constexpr int kVolumeCircle = 3;
    // Fast-click underlines.
    static constexpr int kNoUnderline = 0;
    static constexpr int kBuyUnderline = 1;
    static constexpr int kSellUnderline = 2;
    // Movement marks: the upper letter, the lower letter, the bold T.
    static constexpr int kUpperLetter = 1;
    static constexpr int kLowerLetter = 2;
    static constexpr int kBoldT = 4;

    using CCell::CCell;

    void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge) override;
    // The indicator area shows the flow circle again, without flow, limit-price mark, bold or underline;
    // the blink, the movement marks and the study marks stay.
    void Reset() override;
    EColorIndexes GetTextColorIndex(IZCellGrid& grid, int variant) const override;
    // Without a limit price, a best-price row or a work-up.
    static constexpr CellColorRole kBackgroundRole = eRoleBkgPrice;
    EColorIndexes GetBackgroundColorIndex(IZCellGrid& grid, int variant) const override;

    // What the price cell draws beyond the common part (the study marks by their number).
    struct Look {
        double price = 0.0;
        std::wstring text;
        bool bold = false;
        bool blink = false;
        int tradeMark = 0;
        double ratio = 0.0;
        bool limitPrice = false;
        int underline = 0;
        int movementMarks = 0;
        std::size_t studyMarks = 0;
        int shownStudyMark = 0;
        bool operator==(const Look&) const = default;
    };
    void TakeLook(ZGridCellLook& look) const override;

    void ClearStudyMarks();
    // A copy of the values; the first is shown.
    void SetStudyMarks(const StudyValues& marks);
    // Shows the next mark, after the last the first again.
    void NextStudyMark();
    bool HasStudyMarks() const { return GetKindFlag(); }
    const StudyValues& GetStudyMarks() const { return studyMarks_; }
    int GetShownStudyMark() const { return shownStudyMark_; }
    // Where the last paint drew the shown mark (empty when none), and the side of the mark square.
    const RECT& GetStudyMarkRect() const { return studyMarkRect_; }
    int GetStudyMarkSize() const { return studyMarkSize_; }

    // The size of a price cell in the fonts of the set, with the margins: room for the sample price, a
    // best-price letter and the indicator area.
    SIZE GetPreferredSize(HDC dc, const GridFontSet& fonts) const;
    // The side of the indicator's unit for a height with dc's font: the smaller of the height and the
    // font's ascent, made odd downward (below 1 as it is).
    static int GetUnitSize(HDC dc, int height);
    // The width of the indicator area for a unit k: 1.5 k made odd upward, with the edge width.
    static int GetIndicatorWidth(int unit);

    double GetPrice() const { return price_; }
    void SetPrice(double price) { price_ = price; }
    const std::wstring& GetPriceText() const { return priceText_; }
    void SetPriceText(const std::wstring& text) { priceText_ = text; }
    bool IsBold() const { return bold_; }
    void SetBold(bool on) { bold_ = on; }
    bool IsBlinking() const { return blink_; }
    void SetBlink(bool on) { blink_ = on; }
    int GetTradeMarkKind() const { return tradeMarkKind_; }
    void SetTradeMarkKind(int kind) { tradeMarkKind_ = kind; }
    // The size of the flow circle, 0 to 1; a paint stores a ratio above 1 back as 1.
    double GetVolumeRatio() const { return volumeRatio_; }
    void SetVolumeRatio(double ratio) { volumeRatio_ = ratio; }
    bool IsLimitPrice() const { return limitPrice_; }
    void SetLimitPrice(bool on) { limitPrice_ = on; }
    int GetFastClickUnderline() const { return fastClickUnderline_; }
    void SetFastClickUnderline(int side) { fastClickUnderline_ = side; }
    int GetMovementMarks() const { return movementMarks_; }
    void SetMovementMarks(int marks) { movementMarks_ = marks & (kUpperLetter | kLowerLetter | kBoldT); }

private:
    void DrawFrame(IZCellGrid& grid, HDC dc, const RECT& rect);
    // The indicator area's content; answers the area.
    RECT DrawIndicator(IZCellGrid& grid, HDC dc, int cellTop, const RECT& inner);
    void DrawTriangle(IZCellGrid& grid, HDC dc, int cellTop, const RECT& inner, int unit, int areaWidth);
    void DrawSymbolMark(IZCellGrid& grid, HDC dc, const RECT& area);
    void DrawVolumeCircle(IZCellGrid& grid, HDC dc, const RECT& inner, int unit, int areaWidth);
    void DrawMovementMarks(IZCellGrid& grid, HDC dc, const RECT& area);
    void DrawStudyMark(IZCellGrid& grid, HDC dc, COLORREF textColour);
    void DrawBestPriceLetters(IZCellGrid& grid, HDC dc, POINT anchor, COLORREF priceColour);

    double price_ = OM_NO_PRICE;
    bool bold_ = false;
    bool blink_ = false;
    std::wstring priceText_;
    int tradeMarkKind_ = kVolumeCircle;
    double volumeRatio_ = 0.0;
    bool limitPrice_ = false;
    int fastClickUnderline_ = kNoUnderline;
    int movementMarks_ = 0;
    StudyValues studyMarks_;
    int shownStudyMark_ = 0;
    RECT studyMarkRect_{};
    int studyMarkSize_ = 0;
};
