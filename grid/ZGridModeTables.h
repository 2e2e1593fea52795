// The transitions of the normal family of interaction modes (ids 0 to 8) as data: what a request for a
// mode id does in each mode, what a press on a column type does in each mode, and which class makes
// each id. The modes read these tables; a mode class of the family is added by its row in the makers.
#pragma once

#include <memory>

#include "grid/ZGridModeId.h"
#include "module/typelib/VexaAxEnums.h"

// Module-local, as the ladder.
#pragma GCC visibility push(hidden)

class CZGridMode;
class ZGrid;

// What ChangeMode does for one (current id, requested id).
struct ModeTransition {
    enum Kind {
        // The mode itself, without any step.
        Itself,
        // The mode's stay step, after its highlight is removed.
        Stay,
        // A new mode of the target id, after the current column moved.
        New,
        // New while the hub holds orders of the target's side, else Stay.
        NewIfOrders,
    };
    // The current column before a new mode is made.
    enum Column { KeepColumn, PriceColumn, BuyColumn, SellColumn, PendingColumn };

    Kind kind = Stay;
    int target = 0;
    Column column = KeepColumn;
};

// The transition of a mode of the family asked for an id; ids outside 0..8 stay.
ModeTransition ChangeModeTransition(int current, int requested);

// What OnCellClick does for one (current id, column type).
struct ClickTransition {
    enum Kind {
        // The mode's stay step.
        Stay,
        // A request for the target id.
        To,
        // A request for the drag-new-order mode when the owner allows a new-order drag, else Stay.
        Drag,
        // The same request without asking the owner.
        DragWithoutAsking,
    };

    Kind kind = Stay;
    int target = 0;
};

ClickTransition CellClickTransition(int current, EColumnType type);

// The side whose orders a browse-orders id shows: 1 (buy) for eBrowseBuyOrdersMode, 2 (sell) for
// eBrowseSellOrdersMode, 0 for other ids.
int SideOfModeId(int id);

// A new mode of the family for the ladder, not yet entered; null for an id whose class is not built
// and for ids outside 0..8. Throws std::bad_alloc when it cannot be allocated.
std::unique_ptr<CZGridMode> MakeNormalMode(int id, ZGrid& ladder);

// The second family's ids, kTrelvoModeFirst to kTrelvoModeLast (its modes switch among themselves only).
bool IsTrelvoModeId(int id);
// A new mode of the second family, not yet entered; null for ids outside 9..13. Throws std::bad_alloc
// when it cannot be allocated.
std::unique_ptr<CZGridMode> MakeTrelvoMode(int id, ZGrid& ladder);

#pragma GCC visibility pop
