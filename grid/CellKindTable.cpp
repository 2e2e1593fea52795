#include "grid/CellKindTable.h"

#include <array>

#include "grid/CAvgPriceCell.h"
#include "grid/CBarCell.h"
#include "grid/CDomCell.h"
#include "grid/CGreekCell.h"
#include "grid/COrderCell.h"
#include "grid/CPriceCell.h"
#include "grid/CVolumeCell.h"
#include "grid/ZGrid.h"

namespace {

template <class Cell>
std::unique_ptr<CCell> Make(const IZCellLayoutSettingsItf* settings, bool enabled)
{
    return std::make_unique<Cell>(settings, enabled);
}

template <class Cell>
constexpr CellKind KindOf(SIZE (*measure)(const CellMeasure&))
{
    return CellKind{&Make<Cell>, measure, Cell::kBackgroundRole};
}

SIZE MeasureOrder(const CellMeasure& m) { return m.ladder.OrderCellSize(m.dc, m.layout, m.fonts); }
SIZE MeasureVolume(const CellMeasure& m) { return CVolumeCell::GetPreferredSize(m.layout, m.fonts, m.dc); }
SIZE MeasurePrice(const CellMeasure& m) { return CPriceCell(&m.layout, true).GetPreferredSize(m.dc, m.fonts); }
SIZE MeasureDom(const CellMeasure& m) { return CDomCell::GetPreferredSize(m.dc, m.layout, m.fonts); }
// The cumulative depth column is as high as a depth cell and as wide as a bar cell.
SIZE MeasureCumDom(const CellMeasure& m)
{
    return m.forRowHeight ? MeasureDom(m) : ZGrid::MeasureBarCell(m.dc, m.layout, m.fonts);
}
SIZE MeasureBar(const CellMeasure& m) { return ZGrid::MeasureBarCell(m.dc, m.layout, m.fonts); }
SIZE MeasureAvgPrice(const CellMeasure& m) { return ZGrid::MeasureAvgPriceCell(m.dc, m.layout, m.fonts); }
SIZE MeasureGreek(const CellMeasure& m) { return CGreekCell::Measure(m.dc, m.layout, m.fonts); }
SIZE MeasureNothing(const CellMeasure&) { return SIZE{}; }

constexpr CellKind kPlainKind = KindOf<CCell>(MeasureNothing);

constexpr std::array<CellKind, Z_COLUMN_TYPE_COUNT> kKinds = [] {
    std::array<CellKind, Z_COLUMN_TYPE_COUNT> kinds{};
    kinds[eSell] = KindOf<CSellOrderCell>(MeasureOrder);
    kinds[eVolume] = KindOf<CVolumeCell>(MeasureVolume);
    kinds[ePrice] = KindOf<CPriceCell>(MeasurePrice);
    kinds[eDOM] = KindOf<CDomCell>(MeasureDom);
    kinds[eBuy] = KindOf<CBuyOrderCell>(MeasureOrder);
    kinds[eDOMBar] = KindOf<CBarCell>(MeasureBar);
    kinds[eCumDOM] = KindOf<CDomCell>(MeasureCumDom);
    kinds[eCumDOMBar] = KindOf<CBarCell>(MeasureBar);
    kinds[eAvgPrice] = KindOf<CAvgPriceCell>(MeasureAvgPrice);
    kinds[eLastType] = KindOf<CGreekCell>(MeasureGreek);
    return kinds;
}();

}  // namespace

const CellKind& CellKindTable::Of(EColumnType type)
{
    return IsColumnType(type) ? kKinds[static_cast<std::size_t>(type)] : kPlainKind;
}
