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

ZGridCellLook ZGridCellLook::Of(const CCell& cell, EColumnType type)
{
    ZGridCellLook look;
    look.common = Common{cell.GetIndicatorFlags(), cell.GetFrameFlags(),     cell.GetMarketPosition(),
                         cell.IsActive(),          cell.IsHovered(),         cell.GetKindFlag(),
                         cell.HasMarketUpMark(),   cell.HasMarketDownMark(), cell.HasMarketLineMark(),
                         cell.GetMarker()};
    switch (type) {
    case ePrice: {
        const auto& price = static_cast<const CPriceCell&>(cell);
        look.content = Price{price.GetPrice(),         price.GetPriceText(),
                             price.IsBold(),           price.IsBlinking(),
                             price.GetTradeMarkKind(), price.GetVolumeRatio(),
                             price.IsLimitPrice(),     price.GetFastClickUnderline(),
                             price.GetMovementMarks(), price.GetStudyMarks().size(),
                             price.GetShownStudyMark()};
        break;
    }
    case eSell:
    case eBuy: {
        const auto& order = static_cast<const COrderCell&>(cell);
        look.content = Order{
            order.GetPrimaryIcon(),       order.GetSecondaryIcon(), order.GetQuantityText(), order.GetFilledText(),
            !order.GetOrderIds().empty(), order.IsStrikeOut(),      order.GetWatermark1(),   order.GetWatermark2(),
            order.GetCountdown(),         order.GetOrderState(),    order.IsInEdit(),        order.IsFaded(),
            order.GetHoverText(),         order.IsPointerOverBand()};
        break;
    }
    case eDOM:
    case eCumDOM: {
        const auto& dom = static_cast<const CDomCell&>(cell);
        look.content = Sizes{dom.IsEmpty(), dom.GetBidSize(), dom.GetAskSize(), 0};
        break;
    }
    case eDOMBar:
    case eCumDOMBar: {
        const auto& bar = static_cast<const CBarCell&>(cell);
        look.content = Sizes{bar.IsEmpty(), bar.GetBidSize(), bar.GetAskSize(), bar.GetScale()};
        break;
    }
    case eAvgPrice: {
        const auto& average = static_cast<const CAvgPriceCell&>(cell);
        look.content = Texts{average.IsEmpty(), average.GetUpperText(), average.GetLowerText(), 0, 0, 0};
        break;
    }
    case eVolume: {
        const auto& volume = static_cast<const CVolumeCell&>(cell);
        look.content = Texts{
            false, volume.GetText(), L"", volume.GetBarValue(), volume.GetBarScale(), volume.GetValueKind()};
        break;
    }
    case eLastType: {
        const auto& greek = static_cast<const CGreekCell&>(cell);
        look.content = Texts{false, greek.GetText(), L"", 0, 0, greek.GetHotSpotSide()};
        break;
    }
    default:
        break;
    }
    return look;
}

ZGridCellLooks::ZGridCellLooks(const CCellRowStore& rows, const ZGridColumnLayout& columns)
    : rows_(rows), columns_(columns)
{
    looks_.resize(static_cast<std::size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row) {
        const auto& cells = static_cast<const CCellRow&>(rows.At(row));
        auto& looks = looks_[static_cast<std::size_t>(row)];
        looks.reserve(static_cast<std::size_t>(cells.GetCellCount()));
        for (int column = 0; column < cells.GetCellCount(); ++column)
            looks.push_back(ZGridCellLook::Of(*cells.GetCellAt(column), columns_.GetColumnType(column)));
    }
}

std::vector<std::pair<int, int>> ZGridCellLooks::Changed() const
{
    std::vector<std::pair<int, int>> changed;
    for (int row = 0; row < rows_.Count(); ++row) {
        const auto& cells = static_cast<const CCellRow&>(rows_.At(row));
        const auto* looks = row < static_cast<int>(looks_.size()) ? &looks_[static_cast<std::size_t>(row)] : nullptr;
        for (int column = 0; column < cells.GetCellCount(); ++column)
            if (!looks || column >= static_cast<int>(looks->size()) ||
                !((*looks)[static_cast<std::size_t>(column)] ==
                  ZGridCellLook::Of(*cells.GetCellAt(column), columns_.GetColumnType(column))))
                changed.emplace_back(row, column);
    }
    return changed;
}
