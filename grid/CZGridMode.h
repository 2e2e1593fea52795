// What the interaction modes share: the normal family's (ids 0 to 8) switching by the tables of
// ZGridModeTables.h (the second family's modes override it, CZGridTrelvoFamilyMode.h), the defaults of a
// mode with nothing to do, the current cell's highlight and the two ladder movements several modes use.
//
// A mode is made in two steps: its maker constructs it, then runs Enter, which does the mode's first
// highlight and invalidation. Enter runs while the maker is still the ladder's current mode, so a nested
// switch that Enter causes acts on the maker; the mode that switch installed then stays, the maker
// answers null, drops the new mode and touches nothing of its own after Enter.
#pragma once

#include "grid/IZGridMode.h"

class CCell;

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class ZGrid;

class CZGridMode : public IZGridMode {
public:
    explicit CZGridMode(ZGrid& ladder) : ladder_(ladder) {}
    CZGridMode(const CZGridMode&) = delete;
    CZGridMode& operator=(const CZGridMode&) = delete;

    // What the mode does when it has been made.
    virtual void Enter() = 0;

    // Removes the highlight, makes the row current and acts by the column type (CellClickTransition).
    IZGridMode* OnCellClick(EColumnType type, int row) override;
    // Acts by ChangeModeTransition: the mode itself, its stay step after the highlight is removed and
    // the current column invalidated, or a new mode, entered. Null when a new mode cannot be allocated
    // or when entering it switched the ladder.
    IZGridMode* ChangeMode(int id) override;
    bool MoveCurrentRow(int) override { return false; }
    bool StepCurrentOrder(int, bool) override { return false; }
    void BeginDrag(int, int, int) override {}
    void SetDragOrderTypes(int, int, int) override {}
    void EndDrag() override {}
    void DragOver(int, int) override {}

protected:
    ZGrid& Ladder() const { return ladder_; }

    // The stay step of ChangeMode and OnCellClick: the mode itself, or null when a nested switch
    // replaced it. By default the highlight is shown again.
    virtual IZGridMode* Stay();

    // The rows rebuilt empty and filled again from the hub, row 0 showing the top price; the current
    // cell's indexes stay. Nothing without a top price (the rows would be left without prices).
    void RefillFrom(double topPrice);
    // The rows moved by n scale positions (negative: up, toward higher prices); the current row index
    // stays, so it shows a price n positions further.
    void ScrollBy(int n);

    // The active flag of the current cell set or cleared, and its row repainted; nothing when the
    // current cell is not inside the ladder.
    void SetCurrentActive();
    void ClearCurrentActive();
    // The current cell; null when it is not inside the ladder.
    CCell* CurrentCell() const;
    void InvalidateCurrentColumn();
    void InvalidateRow(int row);
    // The column of the type becomes the current column.
    void SetCurrentColumnType(EColumnType type);
    EColumnType CurrentColumnType() const;
    // The price a row shows; no price outside the rows.
    double RowPrice(int row) const;
    double CurrentRowPrice() const;
    int LastRow() const;
    bool IsRowInside(int row) const;

private:
    // Asks for the drag-new-order mode from the pressed column.
    IZGridMode* RequestDrag(EColumnType type);

    ZGrid& ladder_;
};

#pragma GCC visibility pop
