#include "grid/ZGridCellLook.h"

#include "grid/CAvgPriceCell.h"
#include "grid/CBarCell.h"
#include "grid/CCellRow.h"
#include "grid/CDomCell.h"
#include "grid/CGreekCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"

ZGridCellLook ZGridCellLook::Of(const CCell& cell)
{
    ZGridCellLook look;
    look.common = Common{cell.GetIndicatorFlags(), cell.GetFrameFlags(),     cell.GetMarketPosition(),
                         cell.IsActive(),          cell.IsHovered(),         cell.GetKindFlag(),
                         cell.HasMarketUpMark(),   cell.HasMarketDownMark(), cell.HasMarketLineMark(),
                         cell.GetMarker()};
    if (const auto* price = dynamic_cast<const CPriceCell*>(&cell)) {
        look.content = Price{price->GetPrice(),         price->GetPriceText(),
                             price->IsBold(),           price->IsBlinking(),
                             price->GetTradeMarkKind(), price->GetVolumeRatio(),
                             price->IsLimitPrice(),     price->GetFastClickUnderline(),
                             price->GetMovementMarks(), price->GetStudyMarks().size(),
                             price->GetShownStudyMark()};
    } else if (const auto* order = dynamic_cast<const COrderCell*>(&cell)) {
        look.content = Order{
            order->GetPrimaryIcon(),       order->GetSecondaryIcon(), order->GetQuantityText(), order->GetFilledText(),
            !order->GetOrderIds().empty(), order->IsStrikeOut(),      order->GetWatermark1(),   order->GetWatermark2(),
            order->GetCountdown(),         order->GetOrderState(),    order->IsInEdit(),        order->IsFaded(),
            order->GetHoverText(),         order->IsPointerOverBand()};
    } else if (const auto* dom = dynamic_cast<const CDomCell*>(&cell)) {
        look.content = Sizes{dom->IsEmpty(), dom->GetBidSize(), dom->GetAskSize(), 0};
    } else if (const auto* bar = dynamic_cast<const CBarCell*>(&cell)) {
        look.content = Sizes{bar->IsEmpty(), bar->GetBidSize(), bar->GetAskSize(), bar->GetScale()};
    } else if (const auto* average = dynamic_cast<const CAvgPriceCell*>(&cell)) {
        look.content = Texts{average->IsEmpty(), average->GetUpperText(), average->GetLowerText(), 0, 0, 0};
    } else if (const auto* volume = dynamic_cast<const CVolumeCell*>(&cell)) {
        look.content = Texts{
            false, volume->GetText(), L"", volume->GetBarValue(), volume->GetBarScale(), volume->GetValueKind()};
    } else if (const auto* greek = dynamic_cast<const CGreekCell*>(&cell)) {
        look.content = Texts{false, greek->GetText(), L"", 0, 0, greek->GetHotSpotSide()};
    }
    return look;
}

ZGridCellLooks::ZGridCellLooks(const CCellRowStore& rows) : rows_(rows)
{
    looks_.resize(static_cast<std::size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row) {
        const auto& cells = static_cast<const CCellRow&>(rows.At(row));
        auto& looks = looks_[static_cast<std::size_t>(row)];
        looks.reserve(static_cast<std::size_t>(cells.GetCellCount()));
        for (int column = 0; column < cells.GetCellCount(); ++column)
            looks.push_back(ZGridCellLook::Of(*cells.GetCellAt(column)));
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
                !((*looks)[static_cast<std::size_t>(column)] == ZGridCellLook::Of(*cells.GetCellAt(column))))
                changed.emplace_back(row, column);
    }
    return changed;
}
