// What a ladder cell draws, captured as a value: the state every cell shares and the look value of its
// kind (each cell class declares its own Look and writes it in CCell::TakeLook; the value holds the look
// of any class of the cell kinds' rows in place). Two captures of one
// cell compare equal when the cell paints the same pixels, so work that resets cells and writes them
// again repaints only the cells it really changed.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "grid/CCell.h"
#include "grid/CellKindTable.h"

class CCellRowStore;

namespace cell_look_detail {

template <class... Looks>
struct LookList {
};

// The list with the look added unless it holds it already.
template <class List, class Look>
struct Add;
template <class... Looks, class Look>
struct Add<LookList<Looks...>, Look> {
    using type = std::conditional_t<(std::is_same_v<Look, Looks> || ...), LookList<Looks...>, LookList<Looks..., Look>>;
};

// The looks of the cell kinds' rows from the type First on, each once.
template <class List, std::size_t First>
struct Collect {
    using type = typename Collect<
        typename Add<List, typename CellKindOf<static_cast<EColumnType>(First)>::Cell::Look>::type, First + 1>::type;
};
template <class List>
struct Collect<List, Z_COLUMN_TYPE_COUNT> {
    using type = List;
};

template <class List>
struct VariantOf;
template <class... Looks>
struct VariantOf<LookList<Looks...>> {
    using type = std::variant<Looks...>;
};

}  // namespace cell_look_detail

class ZGridCellLook {
public:
    // No look (a plain cell) or the look of one of the cell kinds' classes.
    using KindLook = cell_look_detail::VariantOf<
        cell_look_detail::Collect<cell_look_detail::LookList<std::monostate>, 0>::type>::type;

    CCell::CommonLook common;

    // The look of a cell.
    static ZGridCellLook Of(const CCell& cell);
    // The same, written over this value: a kind's look keeps its texts' buffers while the kind stays.
    void Take(const CCell& cell)
    {
        common = cell.GetCommonLook();
        cell.TakeLook(*this);
    }

    // The kind's look, made anew when the value holds none or another kind's.
    template <class Look>
    Look& Content()
    {
        if (Look* held = std::get_if<Look>(&content_))
            return *held;
        return content_.template emplace<Look>();
    }
    // The kind's look; null when the value holds none or another kind's.
    template <class Look>
    const Look* Find() const
    {
        return std::get_if<Look>(&content_);
    }
    void ClearContent() { content_ = std::monostate{}; }

    bool operator==(const ZGridCellLook&) const = default;

private:
    KindLook content_;
};

// The looks of every cell of a row store, taken at construction and again by Capture; Changed lists
// the cells (row, grid column) whose look differs now. Rows added or removed since count as changed.
// The store keeps its buffers between captures, so a ladder that compares on every update does not
// allocate for it.
class ZGridCellLooks {
public:
    // The rows are the ladder's cell rows.
    explicit ZGridCellLooks(const CCellRowStore& rows);

    void Capture();
    std::vector<std::pair<int, int>> Changed() const;

private:
    const CCellRowStore& rows_;
    std::vector<std::vector<ZGridCellLook>> looks_;
    // One look per grid column that Changed writes the present looks into.
    mutable std::vector<ZGridCellLook> present_;
};
