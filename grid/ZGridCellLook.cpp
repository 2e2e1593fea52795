#include "grid/ZGridCellLook.h"

#include "grid/CAvgPriceCell.h"
#include "grid/CBarCell.h"
#include "grid/CCellRow.h"
#include "grid/CDomCell.h"
#include "grid/CGreekCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/ZGridColumn.h"

namespace {

// The content as the kind T, made only when it holds another kind.
template <class T>
T& Holding(std::variant<std::monostate, ZGridCellLook::Price, ZGridCellLook::Order, ZGridCellLook::Sizes,
                        ZGridCellLook::Texts>& content)
{
    if (T* held = std::get_if<T>(&content))
        return *held;
    return content.emplace<T>();
}

}  // namespace

ZGridCellLook ZGridCellLook::Of(const CCell& cell, EColumnType type)
{
    ZGridCellLook look;
    look.Take(cell, type);
    return look;
}

void ZGridCellLook::Take(const CCell& cell, EColumnType type)
{
    common = Common{cell.GetIndicatorFlags(), cell.GetFrameFlags(), cell.GetMarketPosition(), cell.IsActive(),
                    cell.IsHovered(),         cell.GetKindFlag(),   cell.HasMarketUpMark(),   cell.HasMarketDownMark(),
                    cell.HasMarketLineMark(), cell.GetMarker()};
    switch (type) {
    case ePrice: {
        const auto& price = static_cast<const CPriceCell&>(cell);
        Price& look = Holding<Price>(content);
        look.price = price.GetPrice();
        look.text = price.GetPriceText();
        look.bold = price.IsBold();
        look.blink = price.IsBlinking();
        look.tradeMark = price.GetTradeMarkKind();
        look.ratio = price.GetVolumeRatio();
        look.limitPrice = price.IsLimitPrice();
        look.underline = price.GetFastClickUnderline();
        look.movementMarks = price.GetMovementMarks();
        look.studyMarks = price.GetStudyMarks().size();
        look.shownStudyMark = price.GetShownStudyMark();
        break;
    }
    case eSell:
    case eBuy: {
        const auto& order = static_cast<const COrderCell&>(cell);
        Order& look = Holding<Order>(content);
        look.primary = order.GetPrimaryIcon();
        look.secondary = order.GetSecondaryIcon();
        look.quantity = order.GetQuantityText();
        look.filled = order.GetFilledText();
        look.hasOrders = !order.GetOrderIds().empty();
        look.strikeOut = order.IsStrikeOut();
        look.watermark1 = order.GetWatermark1();
        look.watermark2 = order.GetWatermark2();
        look.countdown = order.GetCountdown();
        look.state = order.GetOrderState();
        look.inEdit = order.IsInEdit();
        look.faded = order.IsFaded();
        look.hoverText = order.GetHoverText();
        look.pointerOverBand = order.IsPointerOverBand();
        break;
    }
    case eDOM:
    case eCumDOM: {
        const auto& dom = static_cast<const CDomCell&>(cell);
        content = Sizes{dom.IsEmpty(), dom.GetBidSize(), dom.GetAskSize(), 0};
        break;
    }
    case eDOMBar:
    case eCumDOMBar: {
        const auto& bar = static_cast<const CBarCell&>(cell);
        content = Sizes{bar.IsEmpty(), bar.GetBidSize(), bar.GetAskSize(), bar.GetScale()};
        break;
    }
    case eAvgPrice: {
        const auto& average = static_cast<const CAvgPriceCell&>(cell);
        Texts& look = Holding<Texts>(content);
        look.empty = average.IsEmpty();
        look.first = average.GetUpperText();
        look.second = average.GetLowerText();
        look.value = 0;
        look.scale = 0;
        look.kind = 0;
        break;
    }
    case eVolume: {
        const auto& volume = static_cast<const CVolumeCell&>(cell);
        Texts& look = Holding<Texts>(content);
        look.empty = false;
        look.first = volume.GetText();
        look.second.clear();
        look.value = volume.GetBarValue();
        look.scale = volume.GetBarScale();
        look.kind = volume.GetValueKind();
        break;
    }
    case eLastType: {
        const auto& greek = static_cast<const CGreekCell&>(cell);
        Texts& look = Holding<Texts>(content);
        look.empty = false;
        look.first = greek.GetText();
        look.second.clear();
        look.value = 0;
        look.scale = 0;
        look.kind = greek.GetHotSpotSide();
        break;
    }
    default:
        content = std::monostate{};
        break;
    }
}

ZGridCellLooks::ZGridCellLooks(const CCellRowStore& rows, const ZGridColumnLayout& columns)
    : rows_(rows), columns_(columns)
{
    Capture();
}

void ZGridCellLooks::Capture()
{
    looks_.resize(static_cast<std::size_t>(rows_.Count()));
    for (int row = 0; row < rows_.Count(); ++row) {
        const auto& cells = static_cast<const CCellRow&>(rows_.At(row));
        auto& looks = looks_[static_cast<std::size_t>(row)];
        looks.resize(static_cast<std::size_t>(cells.GetCellCount()));
        for (int column = 0; column < cells.GetCellCount(); ++column)
            looks[static_cast<std::size_t>(column)].Take(*cells.GetCellAt(column), columns_.GetColumnType(column));
    }
}

std::vector<std::pair<int, int>> ZGridCellLooks::Changed() const
{
    std::vector<std::pair<int, int>> changed;
    for (int row = 0; row < rows_.Count(); ++row) {
        const auto& cells = static_cast<const CCellRow&>(rows_.At(row));
        const auto* looks = row < static_cast<int>(looks_.size()) ? &looks_[static_cast<std::size_t>(row)] : nullptr;
        if (present_.size() < static_cast<std::size_t>(cells.GetCellCount()))
            present_.resize(static_cast<std::size_t>(cells.GetCellCount()));
        for (int column = 0; column < cells.GetCellCount(); ++column) {
            if (!looks || column >= static_cast<int>(looks->size())) {
                changed.emplace_back(row, column);
                continue;
            }
            ZGridCellLook& present = present_[static_cast<std::size_t>(column)];
            present.Take(*cells.GetCellAt(column), columns_.GetColumnType(column));
            if (!((*looks)[static_cast<std::size_t>(column)] == present))
                changed.emplace_back(row, column);
        }
    }
    return changed;
}
