// Input injection and the conversion of injected events into window messages.
#include "platform/window/input.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/clock.h"
#include "platform/window/desktop.h"
#include "platform/window/focus.h"
#include "platform/window/input_state.h"
#include "platform/window/keyboard.h"
#include "platform/window/mouse.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_internal.h"

namespace platform::internal {

// One state, built on first use. Both key tables start equal, so GetKeyState and GetAsyncKeyState
// agree until input is injected.
InputState& Input()
{
    static InputState state = [] {
        InputState s;
        s.asyncKeys = s.threadKeys = InitialKeys();
        return s;
    }();
    return state;
}

namespace {

using Kind = RawInput::Kind;

int ButtonKey(input::Button b)
{
    switch (b) {
    case input::Button::Right:
        return VK_RBUTTON;
    case input::Button::Middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

UINT ButtonMessage(input::Button b, bool down)
{
    switch (b) {
    case input::Button::Right:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case input::Button::Middle:
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

// Stamps the event with the tick and a copy of asyncKeys. Key and button callers must apply their
// change to asyncKeys first, or the copy would miss the event's own key. Retrieval later copies it
// into threadKeys.
void Queue(RawInput raw)
{
    raw.time = GetTickCount();
    raw.keys = Input().asyncKeys;
    Input().pending.push_back(raw);
}

POINT Clamp(POINT pt)
{
    RECT bounds = VirtualScreen();
    if (const auto& clip = Input().clip)
        IntersectRect(&bounds, &bounds, &*clip);
    // A clip rectangle that lies outside the screen leaves an empty intersection. std::clamp needs
    // a low bound not above the high one, so the point is left as it is.
    if (IsRectEmpty(&bounds))
        return pt;
    // The right and bottom edges are exclusive: with bounds from 0 to 1024, an x of 2000 becomes
    // 1023.
    pt.x = std::clamp<LONG>(pt.x, bounds.left, bounds.right - 1);
    pt.y = std::clamp<LONG>(pt.y, bounds.top, bounds.bottom - 1);
    return pt;
}

// Dropped: the input reaches no window. Posted: converting it posted a message (WM_MOUSELEAVE) that goes
// first. DroppedAfterPosting: both, so the posted message is delivered in the same pump.
enum class Conversion { Ready, Dropped, Posted, DroppedAfterPosting };

// A second press of the same button on the same window within the double-click time and rectangle is a
// double click; it becomes WM_xBUTTONDBLCLK for CS_DBLCLKS classes and in the non-client area.
UINT DoubleClick(const RawInput& raw, const Hit& hit, UINT message)
{
    auto& press = Input().lastPress;
    // The metrics give the full size of the rectangle around the first press, so half of it is
    // allowed on each side: a width of 4 accepts 2 pixels left or right.
    const bool near = std::abs(raw.pt.x - press.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(raw.pt.y - press.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // The unsigned subtraction survives a wrap of the tick count: a press at 0xFFFFFFF0 followed
    // by one at 0x10 is 0x20 ticks apart.
    if (press.valid && press.hwnd == hit.hwnd && press.message == message &&
        raw.time - press.time <= GetDoubleClickTime() && near) {
        // Using up the stored press makes a third quick press start a new pair, so four presses
        // give down, double click, down, double click.
        press.valid = false;
        const WindowObject* w = WindowSystem::Get().Find(hit.hwnd);
        // The double-click message lies 2 above the down message for each button, for example
        // 0x201 to 0x203 for the left one and 0x204 to 0x206 for the right one.
        if (hit.code != HTCLIENT || (w->windowClass->style & CS_DBLCLKS))
            return message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
        return message;
    }
    press = InputState::Press{hit.hwnd, message, raw.time, raw.pt, true};
    return message;
}

// Picks the target window, fills raw.msg, then sends the activation and cursor messages that come
// before the mouse message itself. The raw argument is the queue entry; input that a handler
// injects is appended to the deque, which leaves this reference valid.
Conversion ConvertMouse(RawInput& raw)
{
    WindowSystem& ws = WindowSystem::Get();
    const HWND capture = GetCapture();
    // With a capture there is no hit test and the code is HTCLIENT, so a press over another
    // window's caption still becomes a client message for the capture window, possibly with
    // negative coordinates.
    const Hit hit = capture ? Hit{capture, HTCLIENT} : HitTestScreen(raw.pt);
    const bool moved = raw.kind == Kind::Move;
    UINT message = moved ? WM_MOUSEMOVE : ButtonMessage(raw.button, raw.kind == Kind::ButtonDown);
    if (!hit.hwnd)
        return MouseReached(nullptr, HTNOWHERE, raw.pt, moved) ? Conversion::DroppedAfterPosting : Conversion::Dropped;
    // The window learns of the mouse only through WM_SETCURSOR; no mouse message is made from this
    // event.
    if (hit.code == HTERROR || hit.code == HTNOWHERE) {
        const bool postedLeave = MouseReached(hit.hwnd, hit.code, raw.pt, moved);
        SendMessageW(hit.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hit.hwnd), MAKELPARAM(hit.code, message));
        return postedLeave ? Conversion::DroppedAfterPosting : Conversion::Dropped;
    }
    if (raw.kind == Kind::ButtonDown)
        message = DoubleClick(raw, hit, message);

    MSG& m = raw.msg;
    m.hwnd = hit.hwnd;
    m.time = raw.time;
    m.pt = raw.pt;
    if (hit.code != HTCLIENT) {
        // Shifts a client message to its non-client twin: WM_LBUTTONDOWN 0x201 - 0x200 + 0xA0
        // gives 0xA1, WM_NCLBUTTONDOWN. These carry the hit code and screen coordinates instead of
        // key flags and client coordinates.
        m.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        m.wParam = static_cast<WPARAM>(hit.code);
        m.lParam = MAKELPARAM(raw.pt.x, raw.pt.y);
    } else {
        // With the client origin at (100, 50), the screen point (130, 70) is sent as (30, 20).
        const POINT origin = ws.ClientOrigin(*ws.Find(hit.hwnd));
        m.message = message;
        m.wParam = MouseKeyFlags(raw.keys);
        m.lParam = MAKELPARAM(raw.pt.x - origin.x, raw.pt.y - origin.y);
    }
    // Set before the sends below, so a message loop run by one of their handlers does not convert
    // this entry a second time.
    raw.converted = true;
    const bool postedLeave = MouseReached(hit.hwnd, hit.code, raw.pt, moved);

    bool eat = false;
    // The comparison is with the hit window, not its root, so a press on a child of the active
    // window also asks WM_MOUSEACTIVATE; ActivateWindow then returns at once because the root is
    // already active.
    if (raw.kind == Kind::ButtonDown && hit.hwnd != GetActiveWindow()) {
        const HWND top = ws.Root(hit.hwnd);
        const WindowObject* t = ws.Find(top);
        if (t && ws.IsTopLevel(*t)) {
            const LRESULT answer = SendMessageW(hit.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                                MAKELPARAM(hit.code, message));
            eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
            // An answer of 0 counts as MA_ACTIVATE. MA_NOACTIVATE skips the activation but still
            // delivers the press.
            const bool activate = answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0;
            if (activate && IsWindow(top) && !(ws.Find(top)->exStyle & WS_EX_NOACTIVATE))
                ActivateWindow(top, true, true);
        }
    }
    // WM_MOUSEACTIVATE or the activation may have destroyed the window that was hit.
    if (!IsWindow(hit.hwnd))
        return Conversion::Dropped;
    if (!capture)
        SendMessageW(hit.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hit.hwnd), MAKELPARAM(hit.code, message));
    if (eat)
        return Conversion::Dropped;
    // Posted leaves the converted entry in the queue; a later call of NextInputMessage hands it
    // out after the posted message.
    return postedLeave ? Conversion::Posted : Conversion::Ready;
}

bool Down(const KeyTable& keys, int vk) { return (keys[static_cast<std::size_t>(vk)] & 0x80) != 0; }

Conversion ConvertKey(RawInput& raw)
{
    const bool down = raw.kind == Kind::KeyDown;
    const int vk = raw.virtualKey;
    const bool altKey = vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
    const bool alt = Down(raw.keys, VK_MENU) || altKey;
    // Ctrl with Alt makes ordinary key messages. Testing altKey as well makes the release of Alt a
    // system key, although the key table of that event already shows Alt as up.
    bool system = (alt && !Down(raw.keys, VK_CONTROL)) || vk == VK_F10;
    HWND target = GetFocus();
    if (!target) {
        target = GetActiveWindow();
        system = true;
    }
    if (!target)
        return Conversion::Dropped;
    // Bits 0 to 15 hold the repeat count, 16 to 23 the scan code. With the scan code 0x1E,
    // pressing A gives 0x001E0001 and releasing it 0xC01E0001.
    LPARAM lParam = 1;
    lParam |= static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC) & 0xFF) << 16;
    if (IsExtendedKey(vk))
        lParam |= LPARAM{1} << 24;
    if (alt)
        lParam |= LPARAM{1} << 29;
    // Bit 30 is the previous state: set for a release, and for a press only when it is an
    // auto-repeat.
    if (!down || raw.wasDown)
        lParam |= LPARAM{1} << 30;
    if (!down)
        lParam |= LPARAM{1} << 31;
    const UINT message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    raw.msg = MSG{target,   message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<DWORD>(lParam)),
                  raw.time, raw.pt};
    raw.converted = true;
    return Conversion::Ready;
}

Conversion ConvertWheel(RawInput& raw)
{
    HWND target = GetFocus();
    if (!target)
        target = GetActiveWindow();
    if (!target)
        return Conversion::Dropped;
    // The delta keeps its sign in the high word: -120 is stored as 0xFF88. The point stays in
    // screen coordinates, unlike that of client mouse messages.
    raw.msg = MSG{
        target,
        WM_MOUSEWHEEL,
        MAKEWPARAM(static_cast<WORD>(MouseKeyFlags(raw.keys)), static_cast<WORD>(static_cast<SHORT>(raw.delta))),
        MAKELPARAM(raw.pt.x, raw.pt.y),
        raw.time,
        raw.pt};
    raw.converted = true;
    return Conversion::Ready;
}

Conversion Convert(RawInput& raw)
{
    switch (raw.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        return ConvertKey(raw);
    case Kind::Wheel:
        return ConvertWheel(raw);
    // Moves and buttons; NextInputMessage takes pen strokes out before they could get here.
    default:
        return ConvertMouse(raw);
    }
}

}  // namespace

// Walks the queue from the oldest event. True means that out holds a message; false with posted
// set asks the caller to look at posted messages first; false alone means that nothing matched.
// Pen strokes are delivered whatever the filter and the remove flag say.
bool NextInputMessage(const MessageFilter& filter, bool remove, MSG* out, bool* posted)
{
    auto& pending = Input().pending;
    for (std::size_t i = 0; i < pending.size();) {
        if (pending[i].kind == Kind::PenStroke) {
            // Out of the queue before the receiver runs: what it does may pump or inject input. What it
            // posted goes first, as after a conversion that posted.
            const RawInput stroke = std::move(pending[i]);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            // Set before delivery, so GetKeyState in the receiver answers for the moment of the
            // stroke.
            Input().threadKeys = stroke.keys;
            DeliverPenStroke(stroke);
            *posted = true;
            return false;
        }
        if (!pending[i].converted) {
            const Conversion c = Convert(pending[i]);
            if (c == Conversion::Dropped || c == Conversion::DroppedAfterPosting) {
                // The key state moves on even for input that reached no window.
                Input().threadKeys = pending[i].keys;
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
                if (c == Conversion::DroppedAfterPosting) {
                    *posted = true;
                    return false;
                }
                continue;
            }
            if (c == Conversion::Posted) {
                *posted = true;
                return false;
            }
        }
        RawInput& raw = pending[i];
        // The target was fixed at conversion and may have been destroyed while the entry waited.
        if (!IsWindow(raw.msg.hwnd)) {
            Input().threadKeys = raw.keys;
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (filter.Matches(raw.msg.hwnd, raw.msg.message)) {
            *out = raw.msg;
            // A peek leaves both the entry and the key state alone, so GetKeyState changes only
            // once the message is really taken.
            if (remove) {
                Input().threadKeys = raw.keys;
                pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        // An entry the filter rejects stays queued and converted, so a later call with another
        // filter finds it with the same target.
        ++i;
    }
    return false;
}

bool HasPendingInput() { return !Input().pending.empty(); }

// Clears the references without sending messages. Queued events for the window stay;
// NextInputMessage drops them when IsWindow fails.
void ForgetInputWindow(HWND hwnd)
{
    InputState& s = Input();
    if (s.capture == hwnd)
        s.capture = nullptr;
    if (s.focus == hwnd)
        s.focus = nullptr;
    if (s.active == hwnd)
        s.active = nullptr;
    if (s.lastPress.hwnd == hwnd)
        s.lastPress = InputState::Press{};
    ForgetTracking(hwnd);
}

void ResetInput()
{
    Input() = InputState{};
    // The fresh state has all-zero key tables, so the starting keys must be set again.
    Input().asyncKeys = Input().threadKeys = InitialKeys();
    ResetTracking();
}

}  // namespace platform::internal

namespace platform::input {

using internal::Input;
using internal::RawInput;
using Kind = RawInput::Kind;

void MoveTo(POINT screen)
{
    const POINT pt = internal::Clamp(screen);
    // Changed at once, so a button or wheel event injected next takes this position without
    // waiting for the move to be retrieved.
    Input().cursor = pt;
    RawInput raw{Kind::Move};
    raw.pt = pt;
    internal::Queue(raw);
}

void MoveTo(int x, int y) { MoveTo(POINT{x, y}); }

void ButtonDown(Button button)
{
    // Applied before queueing, so the press carries its own button in the MK_ flags; in ButtonUp
    // the same order leaves it out.
    internal::ApplyKey(Input().asyncKeys, internal::ButtonKey(button), true);
    RawInput raw{Kind::ButtonDown};
    raw.pt = Input().cursor;
    raw.button = button;
    internal::Queue(raw);
}

void ButtonUp(Button button)
{
    internal::ApplyKey(Input().asyncKeys, internal::ButtonKey(button), false);
    RawInput raw{Kind::ButtonUp};
    raw.pt = Input().cursor;
    raw.button = button;
    internal::Queue(raw);
}

void Click(POINT screen, Button button)
{
    MoveTo(screen);
    ButtonDown(button);
    ButtonUp(button);
}

void DoubleClick(POINT screen, Button button)
{
    Click(screen, button);
    Click(screen, button);
}

void Wheel(int delta)
{
    RawInput raw{Kind::Wheel};
    raw.pt = Input().cursor;
    raw.delta = delta;
    internal::Queue(raw);
}

void KeyDown(int virtualKey, int repeats)
{
    // The bound is inclusive: repeats of 0 gives one event, 2 gives three.
    for (int i = 0; i <= repeats; ++i) {
        RawInput raw{Kind::KeyDown};
        raw.virtualKey = virtualKey;
        // Must be read before ApplyKey marks the key as down, or a first press would look like an
        // auto-repeat.
        raw.wasDown = (Input().asyncKeys[static_cast<std::size_t>(virtualKey & 0xFF)] & 0x80) != 0;
        raw.pt = Input().cursor;
        internal::ApplyKey(Input().asyncKeys, virtualKey, true);
        internal::Queue(raw);
    }
}

void KeyUp(int virtualKey)
{
    internal::ApplyKey(Input().asyncKeys, virtualKey, false);
    RawInput raw{Kind::KeyUp};
    raw.virtualKey = virtualKey;
    raw.pt = Input().cursor;
    internal::Queue(raw);
}

void KeyPress(int virtualKey)
{
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

namespace {

void QueueStroke(std::vector<POINT> points, std::optional<int> gestureId)
{
    RawInput raw{Kind::PenStroke};
    // A stroke without points still needs a position for its entry, so it takes the cursor's.
    raw.pt = points.empty() ? Input().cursor : points.front();
    raw.stroke = std::move(points);
    raw.gestureId = gestureId;
    internal::Queue(raw);
}

}  // namespace

void PenStroke(std::vector<POINT> points) { QueueStroke(std::move(points), std::nullopt); }

void PenStroke(std::vector<POINT> points, int gestureId) { QueueStroke(std::move(points), gestureId); }

bool Pending() { return internal::HasPendingInput(); }

}  // namespace platform::input
