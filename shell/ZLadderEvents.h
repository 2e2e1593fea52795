// The shell's ladder events as values: what a key, a press, a release, a move or a drop on one of its
// ladders carries, with the modifier keys and the cursor of the message that raised it. The adapters
// build them from a ladder face's arguments and the ladder's record of the message it is handling.
#pragma once

#include "grid/ZGridCallbacks.h"
#include "grid/ZGridColumn.h"
#include "module/typelib/VexaAxEnums.h"
#include "platform/core/geometry.h"

// Which of the shell's two ladders an event comes from.
enum class EZShellLadder {
    eMain,
    eMarketWindow,
};

// The modifier keys held at an event.
struct ZModifierKeys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    static ZModifierKeys FromShiftMask(int mask)
    {
        return {(mask & ZGridPointer::kShift) != 0, (mask & ZGridPointer::kCtrl) != 0,
                (mask & ZGridPointer::kAlt) != 0};
    }
    // Those the thread's input state holds now, for an event whose source reports none.
    static ZModifierKeys HeldNow() { return FromShiftMask(ZGridPointer::Now().shift); }
    bool operator==(const ZModifierKeys&) const = default;
};

// A key pressed or released on the main ladder or the tab row, or sent on by the stacked-orders grid.
struct ZLadderKeyEvent {
    int key = 0;
    ZModifierKeys keys;
};

// A press, release or move of the mouse over a ladder.
struct ZLadderPointerEvent {
    EZShellLadder ladder = EZShellLadder::eMain;
    int row = -1;
    int column = -1;
    int button = 0;  // 1 left, 2 right, 4 middle
    // The main ladder's answers at a press: the cell takes clicks, the press made another cell current
    // and asked the mode, the press was not on the hot hovered order.
    bool cellEnabled = true;
    bool modeConsulted = false;
    bool notHoverClick = true;
    ZModifierKeys keys;
    POINT screen{};  // the cursor, in screen pixels

    // The event of a ladder message's pointer.
    static ZLadderPointerEvent Of(EZShellLadder ladder, const ZGridPointer& pointer)
    {
        ZLadderPointerEvent event;
        event.ladder = ladder;
        event.button = pointer.button;
        event.keys = ZModifierKeys::FromShiftMask(pointer.shift);
        event.screen = pointer.screen;
        return event;
    }
    // The event of a press with the ladder's arguments of its mouse-down face.
    static ZLadderPointerEvent Press(EZShellLadder ladder, const ZGridPointer& pointer, int row, int column, int button,
                                     bool cellEnabled, bool modeConsulted, bool notHoverClick)
    {
        ZLadderPointerEvent event = Of(ladder, pointer);
        event.row = row;
        event.column = column;
        event.button = button;
        event.cellEnabled = cellEnabled;
        event.modeConsulted = modeConsulted;
        event.notHoverClick = notHoverClick;
        return event;
    }
};

// A drag on the main ladder that ends: its drop target asked for, or its drop.
struct ZLadderDropEvent {
    EColumnType target = Z_NO_COLUMN;  // the column the drop landed on
    bool atRelease = false;            // asked at the button's release, not during the move
    ZModifierKeys keys;
    POINT screen{};  // the cursor, in screen pixels

    static ZLadderDropEvent Of(const ZGridPointer& pointer)
    {
        ZLadderDropEvent event;
        event.keys = ZModifierKeys::FromShiftMask(pointer.shift);
        event.screen = pointer.screen;
        return event;
    }
};
