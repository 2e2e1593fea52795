// The cells of the two order columns: at one price and side, the trader's orders there (their ids, the
// working and filled quantities, the icon of the order type, a small secondary icon at the right edge),
// or in an empty cell a watermark or the price a click would use. The sell and buy cells differ only in
// their background colours, their fast-click colour and the class of their copies.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "grid/CCell.h"
#include "ordermodel/OrderIcon.h"

class COrderCell : public CCell {
public:
    // Order states; 5 and above draw in the plain text colours.
    static constexpr int kInTransit = 0;
    static constexpr int kWorking = 1;
    static constexpr int kFilled = 2;
    static constexpr int kRejected = 3;
    static constexpr int kCancelled = 4;
    // A parked order: the cell keeps its icons through the highlight filter.
    static constexpr int kParked = 5;
    // The secondary icons the ladder sets: working orders, the highlight filter.
    static constexpr int kWorkingMark = 29;
    static constexpr int kFilterMark = 30;

    // No orders, empty texts, no icons, the kind flag set (it lets the secondary icon show).
    COrderCell(const IZCellLayoutSettingsItf* settings, bool enabled);

    void Draw(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge) override;
    // The column's flag and at least one order.
    bool IsEnabled() const override;
    // The order content goes; the watermark, the countdown, the secondary icon, the faded flag and the
    // hover text stay.
    void Reset() override;
    // The secondary icon's box at the right edge of the inner rectangle, centred in the upper half.
    void GetIconRect(RECT& rect) const override;
    // On, the hover text becomes the ladder's price-tip text, cut to its last three characters unless it
    // is a negative number of at most three digits; off, it is emptied.
    void SetHover(IZCellGrid& grid, bool on) override;
    EColorIndexes GetTextColorIndex(IZCellGrid& grid, int variant) const override;
    EColorIndexes GetBackgroundColorIndex(IZCellGrid& grid, int variant) const override;
    // What an order cell draws beyond the common part (its orders only by whether there are any).
    struct Look {
        OrderIcon primary;
        OrderIcon secondary;
        std::wstring quantity;
        std::wstring filled;
        bool hasOrders = false;
        bool strikeOut = false;
        std::wstring watermark1;
        std::wstring watermark2;
        int countdown = 0;
        int state = 0;
        bool inEdit = false;
        bool faded = false;
        std::wstring hoverText;
        bool pointerOverBand = false;
        bool operator==(const Look&) const = default;
    };
    void TakeLook(ZGridCellLook& look) const override;

    // A cell of the same class and state, without the watermark and the hot area, its kind flag set.
    virtual std::unique_ptr<COrderCell> Clone() const = 0;
    // The colour (not an index) the hover text and the fast-click marks of this side are drawn in.
    virtual COLORREF GetFastClickColor(IZCellGrid& grid) const = 0;
    // The background of the order band when the pointer is off it.
    virtual EColorIndexes GetAlternateBackgroundIndex(IZCellGrid& grid) const;

    // No orders, texts, saved texts or primary icon.
    bool IsEmpty() const;

    const OrderIcon& GetPrimaryIcon() const { return primary_; }
    void SetPrimaryIcon(const OrderIcon& icon) { primary_ = icon; }
    const OrderIcon& GetSecondaryIcon() const { return secondary_; }
    void SetSecondaryIcon(const OrderIcon& icon) { secondary_ = icon; }
    const std::wstring& GetQuantityText() const { return quantityText_; }
    void SetQuantityText(const std::wstring& text) { quantityText_ = text; }
    const std::wstring& GetFilledText() const { return filledText_; }
    void SetFilledText(const std::wstring& text) { filledText_ = text; }
    // The keys of the orders at this price in this column.
    std::list<std::wstring>& GetOrderIds() { return orderIds_; }
    const std::list<std::wstring>& GetOrderIds() const { return orderIds_; }
    bool IsStrikeOut() const { return strikeOut_; }
    void SetStrikeOut(bool on) { strikeOut_ = on; }
    const std::wstring& GetWatermark1() const { return watermark1_; }
    const std::wstring& GetWatermark2() const { return watermark2_; }
    void SetWatermark(const std::wstring& line1, const std::wstring& line2);
    // The shade added to the text colour of the states 0 to 4 (the order-cell blink counts it down).
    int GetCountdown() const { return countdown_; }
    void SetCountdown(int countdown) { countdown_ = countdown; }
    int GetOrderState() const { return orderState_; }
    void SetOrderState(int state) { orderState_ = state; }
    bool IsInEdit() const { return inEdit_; }
    void SetInEdit(bool on) { inEdit_ = on; }
    bool IsFaded() const { return faded_; }
    void SetFaded(bool on) { faded_ = on; }
    // The texts a rejected order's blink keeps while it shows them empty; not drawn.
    const std::wstring& GetSavedQuantityText() const { return savedQuantityText_; }
    const std::wstring& GetSavedFilledText() const { return savedFilledText_; }
    void SetSavedTexts(const std::wstring& quantity, const std::wstring& filled);
    const std::wstring& GetHoverText() const { return hoverText_; }
    bool IsPointerOverBand() const { return pointerOverBand_; }
    void SetPointerOverBand(bool on) { pointerOverBand_ = on; }
    void SetKindFlag(bool on) { CCell::SetKindFlag(on); }

    // What the last paint laid out, relative to the inner rectangle's top-left corner: the quantity
    // text's right end on its baseline, the filled text's, the primary icon, and the hot area (the icon
    // and the secondary icon box together; empty for an empty cell).
    POINT GetQuantityAnchor() const { return quantityAnchor_; }
    POINT GetFilledAnchor() const { return filledAnchor_; }
    const RECT& GetPrimaryIconRect() const { return iconRect_; }
    const RECT& GetHotArea() const { return hotArea_; }

protected:
    COrderCell(const COrderCell& other) = default;
    // Clears what a copy does not take.
    void PrepareClone();
    // The background of a sell or buy cell: in edit, active, hovered off the band, or the side's role.
    EColorIndexes GetSideBackgroundIndex(int sideRole) const;
    // A colour of the ladder's table.
    static COLORREF GetTableColor(IZCellGrid& grid, EColorIndexes index);

private:
    // Computes the layout results over the inner rectangle's size.
    void Layout(IZCellGrid& grid, HDC dc, int width, int height);
    void DrawHoverPrice(IZCellGrid& grid, HDC dc, const RECT& inner);
    void DrawWatermark(IZCellGrid& grid, HDC dc, const RECT& inner);
    void DrawOrders(IZCellGrid& grid, HDC dc, const RECT& rect, const RECT& inner, bool drawRightEdge);
    // The base paint of the cell blended over it at one half.
    void Fade(IZCellGrid& grid, HDC dc, const RECT& rect, bool drawBottomEdge, bool drawRightEdge);

    OrderIcon primary_;
    OrderIcon secondary_;
    std::wstring quantityText_;
    std::wstring filledText_;
    std::list<std::wstring> orderIds_;
    bool strikeOut_ = false;
    std::wstring watermark1_;
    std::wstring watermark2_;
    int countdown_ = 0;
    int orderState_ = kInTransit;
    bool inEdit_ = false;
    bool faded_ = false;
    std::wstring savedQuantityText_;
    std::wstring savedFilledText_;
    std::wstring hoverText_;
    bool pointerOverBand_ = false;
    POINT quantityAnchor_{};
    POINT filledAnchor_{};
    RECT iconRect_{};
    RECT hotArea_{};
};

// The cell of one order column, by its side's background role and fast-click colour.
template <CellColorRole SideRole, EColorIndexes FastClickColor>
class COrderSideCell final : public COrderCell {
public:
    using COrderCell::COrderCell;

    static constexpr CellColorRole kBackgroundRole = SideRole;
    EColorIndexes GetBackgroundColorIndex(IZCellGrid&, int) const override { return GetSideBackgroundIndex(SideRole); }
    std::unique_ptr<COrderCell> Clone() const override
    {
        std::unique_ptr<COrderSideCell> copy(new COrderSideCell(*this));
        copy->PrepareClone();
        return copy;
    }
    COLORREF GetFastClickColor(IZCellGrid& grid) const override { return GetTableColor(grid, FastClickColor); }
    EColorIndexes GetAlternateBackgroundIndex(IZCellGrid&) const override { return GetColorIndex(SideRole); }

private:
    COrderSideCell(const COrderSideCell&) = default;
};

using CSellOrderCell = COrderSideCell<eRoleBkgSell, eTxtHighlightFastClickSell>;
using CBuyOrderCell = COrderSideCell<eRoleBkgBuy, eTxtHighlightFastClickBuy>;
