// ZArrowButton: the tiny toggle button with an arrow that the splitter rows put on their bar to fold and
// unfold a pane. A superclass of the system button, painted by an exchangeable IZArrowButtonVisual
// (ZArrowFlatVisual by default) off screen; a click flips the checked state, which turns the arrow, and
// reports the new state to the toggle handler.
#pragma once

#include <functional>
#include <memory>

#include "controls/ButtonWindow.h"
#include "controls/DrawToDC.h"
#include "controls/IZControl.h"
#include "controls/ZArrowFlatVisual.h"
#include "platform/atl/atl.h"
#include "platform/controls/controls.h"
#include "tools/CGradientControl.h"

class ZArrowButton : public ATL::CWindowImpl<ZArrowButton>, public virtual IZControl, public CGradientControl {
public:
    // Called with the new checked state after a click.
    using ToggleHandler = std::function<void(bool)>;

    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW;  // 0x5400000B

    DECLARE_WND_SUPERCLASS(nullptr, WC_BUTTONW)

    ZArrowButton();
    ~ZArrowButton() override;

    // IZWnd: {29, 7} whatever the font.
    SIZE GetPreferredSize(const LOGFONTW* font) override { return SIZE{29, 7}; }
    void SetFont(const LOGFONTW& font) override {}
    void Move(const RECT& rect) override;
    using IZWnd::SetParent;

    // IZControl
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    // Shows by adding WS_VISIBLE to the style and invalidating; hides by removing it.
    void Show(bool show) override;
    void Enable(bool enable) override;
    void Invalidate() override;

    // The window to repaint.
    HWND OnGradientModeChanged(bool gradient) override { return m_hWnd; }

    void SetToggleHandler(ToggleHandler handler) { toggleHandler = std::move(handler); }
    bool IsChecked() const { return checked; }
    // A changed state is shown at once.
    void SetChecked(bool value);
    // Takes over an existing button window, owner-drawn from then on.
    BOOL SubclassWindow(HWND hwnd);
    // Pressed, hot, focused, disabled, and checked or unchecked.
    UINT GetDrawState();

    BEGIN_MSG_MAP(ZArrowButton)
        MESSAGE_HANDLER(WM_CREATE, OnCreateOrSize)
        MESSAGE_HANDLER(WM_SIZE, OnCreateOrSize)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
        MESSAGE_HANDLER(ATL::OCM_DRAWITEM, OnDrawItem)
        MESSAGE_HANDLER(kDrawToDCMessage, OnDrawToDC)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

protected:
    LRESULT OnCreateOrSize(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnSetFocus(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnDrawToDC(UINT, WPARAM wParam, LPARAM lParam, BOOL&);

    // Paints into a fresh off-screen bitmap and copies it to the target's (0, 0).
    void Render(HDC target, const RECT& rect, UINT state);

    std::shared_ptr<IZArrowButtonVisual> visual;
    OffscreenSurface surface;  // the bitmap and memory DC of the last render
    // tracking: leave notification asked for; hot: the cursor is over the client area.
    HoverTracking hover;
    bool checked = false;
    ToggleHandler toggleHandler;
    ZArrowButtonColors colors;
    HWND focusOwner = nullptr;
};
