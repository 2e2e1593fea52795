/*
 * Builds, while compiling, an array that maps each column type to a cell factory, a measuring
 * function and a background role. KindsOf walks the type numbers, KindOf turns each CellKindOf row
 * into a CellKind of plain function pointers, and Of picks the entry at run time. The measuring
 * functions hand the work to the cell classes or to ZGrid, and some types borrow the measure of
 * another.
 */
#include "grid/CellKindTable.h"

#include <array>
#include <utility>

#include "grid/ZGrid.h"

SIZE CellKindOf<eSell>::Measure(const CellMeasure& m) { return m.ladder.OrderCellSize(m.dc, m.layout, m.fonts); }
SIZE CellKindOf<eVolume>::Measure(const CellMeasure& m)
{
    return CVolumeCell::GetPreferredSize(m.layout, m.fonts, m.dc);
}
SIZE CellKindOf<ePrice>::Measure(const CellMeasure& m)
{
    // The preferred size is asked of an object here, so a temporary cell is made just to be
    // measured.
    return CPriceCell(&m.layout, true).GetPreferredSize(m.dc, m.fonts);
}
SIZE CellKindOf<eDOM>::Measure(const CellMeasure& m) { return CDomCell::GetPreferredSize(m.dc, m.layout, m.fonts); }
SIZE CellKindOf<eBuy>::Measure(const CellMeasure& m) { return CellKindOf<eSell>::Measure(m); }
SIZE CellKindOf<eDOMBar>::Measure(const CellMeasure& m) { return ZGrid::MeasureBarCell(m.dc, m.layout, m.fonts); }
SIZE CellKindOf<eCumDOM>::Measure(const CellMeasure& m)
{
    return m.forRowHeight ? CellKindOf<eDOM>::Measure(m) : CellKindOf<eDOMBar>::Measure(m);
}
SIZE CellKindOf<eCumDOMBar>::Measure(const CellMeasure& m) { return CellKindOf<eDOMBar>::Measure(m); }
SIZE CellKindOf<eAvgPrice>::Measure(const CellMeasure& m)
{
    return ZGrid::MeasureAvgPriceCell(m.dc, m.layout, m.fonts);
}
SIZE CellKindOf<eLastType>::Measure(const CellMeasure& m) { return CGreekCell::Measure(m.dc, m.layout, m.fonts); }

namespace {

// A constructor has no address; one instance of this function per cell class gives CellKind::make
// a pointer of one common type.
template <class Cell>
std::unique_ptr<CCell> Make(const IZCellLayoutSettingsItf* settings, bool enabled)
{
    return std::make_unique<Cell>(settings, enabled);
}

// The plain cell's row.
struct PlainKind {
    using Cell = CCell;
    static SIZE Measure(const CellMeasure&) { return SIZE{}; }
};

template <class Row>
constexpr CellKind KindOf()
{
    return CellKind{&Make<typename Row::Cell>, &Row::Measure, Row::Cell::kBackgroundRole};
}

// Entry i is the row of the type with value i, which lets Of index the array directly. CellKindOf
// has no general definition, so a type number below Z_COLUMN_TYPE_COUNT without a row stops the
// build.
template <std::size_t... Types>
constexpr std::array<CellKind, sizeof...(Types)> KindsOf(std::index_sequence<Types...>)
{
    return {KindOf<CellKindOf<static_cast<EColumnType>(Types)>>()...};
}

constexpr CellKind kPlainKind = KindOf<PlainKind>();
constexpr std::array<CellKind, Z_COLUMN_TYPE_COUNT> kKinds = KindsOf(std::make_index_sequence<Z_COLUMN_TYPE_COUNT>());

}  // namespace

const CellKind& CellKindTable::Of(EColumnType type)
{
    return IsColumnType(type) ? kKinds[static_cast<std::size_t>(type)] : kPlainKind;
}
