// What the system controls share: per-window state, notifications, the colours a control asks its parent
// for, its font, and painting into BeginPaint's DC or a DC given with WM_PAINT / WM_PRINTCLIENT.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/window/messages.h"
#include "platform/window/window_dc.h"

namespace platform::controls {

// The state of each window of a control class: made at WM_NCCREATE, dropped at WM_NCDESTROY.
template <class State>
class StateTable {
public:
    State* Find(HWND hwnd)
    {
        const auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : it->second.get();
    }
    State& Create(HWND hwnd)
    {
        auto& slot = states_[hwnd];
        slot = std::make_unique<State>();
        return *slot;
    }
    void Erase(HWND hwnd) { states_.erase(hwnd); }

private:
    std::map<HWND, std::unique_ptr<State>> states_;
};

// The window's style bits.
DWORD StyleOf(HWND hwnd);

// WM_COMMAND (MAKEWPARAM(the control's id, code), control) to target.
void Notify(HWND target, HWND control, WORD code);

// The WM_CTLCOLOR* answer of target for the control's DC; the default colours when it answers none.
HBRUSH AskControlColor(HWND target, UINT message, HDC dc, HWND control);

// The font a control draws with: the one set with WM_SETFONT, else the system font.
HFONT DrawingFont(HFONT stored);

// WM_SETFONT (kept in font, a repaint when lParam asks), WM_GETFONT and WM_SETTEXT (the default
// processing, then a repaint) for a control that keeps its font; false for other messages.
bool HandleFontAndText(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font, LRESULT& result);

// WM_GETTEXT for a control that keeps its own text: at most wParam - 1 characters and the terminator.
LRESULT CopyTextOut(const std::wstring& text, WPARAM wParam, LPARAM lParam);

// Registers a system control class (the arrow cursor unless another system cursor is named).
void RegisterControlClass(const wchar_t* name, UINT style, WNDPROC procedure, LPCWSTR cursor = nullptr);

// Runs draw with the DC to paint into: wParam's DC (WM_PAINT with a DC, WM_PRINTCLIENT) or BeginPaint's.
template <class Draw>
void PaintWith(HWND hwnd, WPARAM wParam, Draw draw)
{
    if (wParam) {
        draw(reinterpret_cast<HDC>(wParam));
        return;
    }
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(hwnd, &ps))
        draw(dc);
    EndPaint(hwnd, &ps);
}

// Draws at once on a window DC (the immediate repaints of state changes).
template <class Draw>
void DrawNow(HWND hwnd, Draw draw)
{
    if (HDC dc = GetDC(hwnd)) {
        draw(dc);
        ReleaseDC(hwnd, dc);
    }
}

// Selects an object for the life of the scope.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~Selected()
    {
        if (previous_)
            SelectObject(dc_, previous_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace platform::controls
