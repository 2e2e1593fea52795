// What a ladder cell draws, captured as a value: the state every cell shares and the content of its
// kind. Two captures of one cell compare equal when the cell paints the same pixels, so work that
// resets cells and writes them again repaints only the cells it really changed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OrderIcon.h"

class CCell;
class CCellRowStore;
class ZGridColumnLayout;

struct ZGridCellLook {
    struct Common {
        std::uint32_t indicators = 0;
        std::uint32_t frame = 0;
        int position = 0;
        bool active = false;
        bool hover = false;
        bool kindFlag = false;
        bool upMark = false;
        bool downMark = false;
        bool lineMark = false;
        int marker = 0;
        bool operator==(const Common&) const = default;
    };
    struct Price {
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
        bool operator==(const Price&) const = default;
    };
    struct Order {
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
        bool operator==(const Order&) const = default;
    };
    // Depth and bar cells: the sizes; bar cells also the scale.
    struct Sizes {
        bool empty = true;
        std::int32_t bid = 0;
        std::int32_t ask = 0;
        std::int32_t scale = 0;
        bool operator==(const Sizes&) const = default;
    };
    // Average-price, volume and greek cells: their texts and numbers.
    struct Texts {
        bool empty = true;
        std::wstring first;
        std::wstring second;
        std::int32_t value = 0;
        std::int32_t scale = 0;
        int kind = 0;
        bool operator==(const Texts&) const = default;
    };

    Common common;
    std::variant<std::monostate, Price, Order, Sizes, Texts> content;

    bool operator==(const ZGridCellLook&) const = default;

    // The look of a cell of a grid column of that type (the class the row makes for the type).
    static ZGridCellLook Of(const CCell& cell, EColumnType type);
    // The same, written over this value: texts reuse their buffers when the kind stays.
    void Take(const CCell& cell, EColumnType type);
};

// The looks of every cell of a row store, taken at construction and again by Capture; Changed lists
// the cells (row, grid column) whose look differs now. Rows added or removed since count as changed.
// The store keeps its buffers between captures, so a ladder that compares on every update does not
// allocate for it.
class ZGridCellLooks {
public:
    // Cell i of a row is the cell of grid column i, of the class its type asks for.
    ZGridCellLooks(const CCellRowStore& rows, const ZGridColumnLayout& columns);

    void Capture();
    std::vector<std::pair<int, int>> Changed() const;

private:
    const CCellRowStore& rows_;
    const ZGridColumnLayout& columns_;
    std::vector<std::vector<ZGridCellLook>> looks_;
    // One look per grid column that Changed writes the present looks into.
    mutable std::vector<ZGridCellLook> present_;
};
