// The caret: one per thread, owned by a window, drawn by inverting its rectangle in the owner's client
// area (so drawing it twice takes it away again). It is created hidden; ShowCaret and HideCaret count,
// and it shows while the count is 0. A shown caret blinks every blink time (a thread timer on the clock;
// INFINITE keeps it on). Whoever paints over the caret hides it first and shows it again afterwards (the
// edit control does this around its painting). The caret goes with its owner window.
#pragma once

#include "platform/window/messages.h"

constexpr UINT INFINITE_BLINK = 0xFFFFFFFF;

// bitmap null: a solid caret (a width or height of 0 takes the border metrics); a bitmap other than 1
// is not offered and draws solid. Destroys the previous caret.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// A null window means the caret's owner; another window than the owner fails.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
// Client coordinates of the owner.
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);

namespace platform {

// For tests: the caret's owner, rectangle (client coordinates) and whether it is drawn right now.
struct CaretInfo {
    HWND owner = nullptr;
    RECT rect{};
    bool shown = false;  // the hide count is 0
    bool drawn = false;  // its pixels are inverted now (a shown caret is off half of each blink)
};
CaretInfo GetCaretInfo();

}  // namespace platform
