/*
 * Takes a snapshot of how the cells draw and later finds those that would draw differently.
 * Capture overwrites the stored looks in place; Changed reads the present looks into one scratch
 * row and compares, leaving the snapshot as it was. A caller that wants a new baseline must
 * therefore call Capture again.
 */
#include "grid/ZGridCellLook.h"

#include "grid/CCellRow.h"

ZGridCellLook ZGridCellLook::Of(const CCell& cell)
{
    ZGridCellLook look;
    look.Take(cell);
    return look;
}

ZGridCellLooks::ZGridCellLooks(const CCellRowStore& rows) : rows_(rows) { Capture(); }

void ZGridCellLooks::Capture()
{
    looks_.resize(static_cast<std::size_t>(rows_.Count()));
    for (int row = 0; row < rows_.Count(); ++row) {
        const auto& cells = rows_.As<CCellRow>(row);
        auto& looks = looks_[static_cast<std::size_t>(row)];
        looks.resize(static_cast<std::size_t>(cells.GetCellCount()));
        for (int column = 0; column < cells.GetCellCount(); ++column)
            looks[static_cast<std::size_t>(column)].Take(*cells.GetCellAt(column));
    }
}

std::vector<std::pair<int, int>> ZGridCellLooks::Changed() const
{
    std::vector<std::pair<int, int>> changed;
    for (int row = 0; row < rows_.Count(); ++row) {
        const auto& cells = rows_.As<CCellRow>(row);
        const auto* looks = row < static_cast<int>(looks_.size()) ? &looks_[static_cast<std::size_t>(row)] : nullptr;
        // Grows but does not shrink, so a narrower row after a wide one frees no look.
        if (present_.size() < static_cast<std::size_t>(cells.GetCellCount()))
            present_.resize(static_cast<std::size_t>(cells.GetCellCount()));
        for (int column = 0; column < cells.GetCellCount(); ++column) {
            // A cell the snapshot has no place for is reported without taking its look.
            if (!looks || column >= static_cast<int>(looks->size())) {
                changed.emplace_back(row, column);
                continue;
            }
            ZGridCellLook& present = present_[static_cast<std::size_t>(column)];
            present.Take(*cells.GetCellAt(column));
            if (!((*looks)[static_cast<std::size_t>(column)] == present))
                changed.emplace_back(row, column);
        }
    }
    return changed;
}
