// The COMBOBOX class's state and the parts its drop-down list shares with it (internal to the controls).
#pragma once

#include <string>
#include <vector>

#include "platform/controls/control_support.h"

namespace platform::controls::combo {

struct Item {
    std::wstring text;
    ULONG_PTR data = 0;
};

struct State {
    HWND owner = nullptr;  // the parent the combo box was created with: it gets the notifications
    std::vector<Item> items;
    int selected = -1;
    HFONT font = nullptr;
    int fieldHeight = 0;  // the selection field
    bool fieldHeightSet = false;
    int itemHeight = 0;  // the list's items
    bool itemHeightSet = false;
    int droppedHeight = 0;  // the height of the rectangle that holds the combo box and its open list
    int droppedWidth = 0;   // 0: the combo box's width
    HWND list = nullptr;    // the open list (null while closed)
    int hot = -1;           // the highlighted item of the open list
    int top = 0;            // the first item the list shows
    bool focused = false;
};

State* Find(HWND combo);
// The combo box a list window belongs to.
HWND ComboOfList(HWND list);

bool OwnerDrawn(HWND combo);
bool HasStrings(HWND combo);
int ClosedHeight(const State& s);
// How many items the open list shows at once.
int VisibleItems(HWND combo, const State& s);
void ScrollToHot(HWND combo, State& s);

// Opens the list (CBN_DROPDOWN first); closes it choosing the highlighted item or not (CBN_SELCHANGE when
// the selection changes, CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_CLOSEUP once the list is gone).
void Open(HWND combo);
void Close(HWND combo, bool choose);

// The list window class ("ComboLBox") and its painting.
void RegisterListClass();
HWND CreateList(HWND combo, const RECT& screen);

}  // namespace platform::controls::combo
