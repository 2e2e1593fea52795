/*
 * Keeps one static caret record and draws it by inverting pixels, with drawn tracking which state
 * those pixels are in. The calls that act on a caret reach the record through Live, which first
 * discards it if its owner window is gone. ShowCaret and HideCaret move the hide count, and the
 * timer callback Blink toggles the caret while that count is 0. The rectangle must be erased
 * before it changes, since only inverting the same pixels again restores them.
 */
#include "platform/window/caret.h"

#include "platform/gdi/gdi.h"
#include "platform/window/desktop.h"
#include "platform/window/timers.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_dc.h"

namespace {

struct Caret {
    HWND owner = nullptr;
    POINT at{0, 0};
    SIZE size{0, 0};
    int hideCount = 1;
    bool drawn = false;
    UINT_PTR timer = 0;
    UINT blinkTime = 530;
};

Caret& TheCaret()
{
    static Caret caret;
    return caret;
}

// A caret whose owner is gone is gone as well.
Caret* Live()
{
    Caret& c = TheCaret();
    if (c.owner && !IsWindow(c.owner)) {
        // The blink time is a setting that outlives the caret, so it is carried over the reset.
        // Nothing is erased, as the window that held the pixels is gone.
        const UINT blink = c.blinkTime;
        if (c.timer)
            KillTimer(nullptr, c.timer);
        c = Caret{};
        c.blinkTime = blink;
    }
    return c.owner ? &c : nullptr;
}

void Invert(Caret& c)
{
    if (HDC dc = GetDC(c.owner)) {
        PatBlt(dc, c.at.x, c.at.y, c.size.cx, c.size.cy, DSTINVERT);
        ReleaseDC(c.owner, dc);
    }
    c.drawn = !c.drawn;
}

void Erase(Caret& c)
{
    if (c.drawn)
        Invert(c);
}

void CALLBACK Blink(HWND, UINT, UINT_PTR, DWORD)
{
    if (Caret* c = Live(); c && c->hideCount == 0)
        Invert(*c);
}

void Restart(Caret& c)
{
    if (c.timer)
        KillTimer(nullptr, c.timer);
    c.timer = 0;
    if (c.hideCount == 0 && c.blinkTime != INFINITE_BLINK)
        c.timer = SetTimer(nullptr, 0, c.blinkTime, Blink);
}

Caret* Owned(HWND hwnd)
{
    Caret* c = Live();
    if (!c || (hwnd && hwnd != c->owner))
        return nullptr;
    return c;
}

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // Erases the previous caret while its owner, position and size are still in the record.
    DestroyCaret();
    Caret& c = TheCaret();
    c.owner = hwnd;
    c.at = POINT{0, 0};
    c.size = SIZE{width > 0 ? width : GetSystemMetrics(SM_CXBORDER),
                  height > 0 ? height : GetSystemMetrics(SM_CYBORDER)};
    c.hideCount = 1;
    c.drawn = false;
    return TRUE;
}

BOOL DestroyCaret()
{
    Caret* c = Live();
    if (!c)
        return FALSE;
    Erase(*c);
    const UINT blink = c->blinkTime;
    if (c->timer)
        KillTimer(nullptr, c->timer);
    *c = Caret{};
    c->blinkTime = blink;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    Caret* c = Owned(hwnd);
    if (!c || c->hideCount == 0)
        return FALSE;
    // Hides nest: after two HideCaret calls on a shown caret the count is 2, and only the second
    // ShowCaret brings it to 0 and draws.
    if (--c->hideCount == 0) {
        if (!c->drawn)
            Invert(*c);
        Restart(*c);
    }
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    Caret* c = Owned(hwnd);
    if (!c)
        return FALSE;
    // Only the step from 0 to 1 touches the screen. With the count above 0, Restart just stops the
    // timer.
    if (c->hideCount++ == 0) {
        Erase(*c);
        Restart(*c);
    }
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    Caret* c = Live();
    if (!c)
        return FALSE;
    if (c->at.x == x && c->at.y == y)
        return TRUE;
    const bool wasDrawn = c->drawn;
    // Must come before the new position is stored, because Invert works on the current one and
    // would leave the old pixels inverted.
    Erase(*c);
    c->at = POINT{x, y};
    if (wasDrawn || c->hideCount == 0) {
        Invert(*c);
        Restart(*c);  // the blink starts over where the caret went
    }
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    Caret* c = Live();
    *point = c ? c->at : POINT{0, 0};
    return c != nullptr;
}

UINT GetCaretBlinkTime() { return TheCaret().blinkTime; }

BOOL SetCaretBlinkTime(UINT milliseconds)
{
    Caret& c = TheCaret();
    c.blinkTime = milliseconds;
    if (Caret* live = Live()) {
        // A caret in the off half of its blink is drawn first, so that INFINITE_BLINK, which sets
        // no timer, leaves it visible.
        if (!live->drawn && live->hideCount == 0)
            Invert(*live);
        Restart(*live);
    }
    return TRUE;
}

namespace platform {

CaretInfo GetCaretInfo()
{
    CaretInfo info;
    if (Caret* c = Live()) {
        info.owner = c->owner;
        info.rect = RECT{c->at.x, c->at.y, c->at.x + c->size.cx, c->at.y + c->size.cy};
        info.shown = c->hideCount == 0;
        info.drawn = c->drawn;
    }
    return info;
}

}  // namespace platform
