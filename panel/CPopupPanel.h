// CPopupPanel: the window part of the special-properties popup: a top-most bordered popup window with a
// plain background colour. It sends its children's notifications back to them, so that owner-drawn
// controls moved into it paint and click as they did under their own parent. Activation and key
// releases are handed to the derived panel.
#pragma once

#include "platform/atl/atl.h"

class CPopupPanel : public ATL::CWindowImpl<CPopupPanel> {
public:
    static constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_SYSMENU;  // 0x92880000
    static constexpr DWORD kExStyle = WS_EX_WINDOWEDGE | WS_EX_TOPMOST;                                // 0x108

    DECLARE_WND_CLASS_EX(nullptr, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW)

    explicit CPopupPanel(COLORREF backgroundColor);
    CPopupPanel(const CPopupPanel&) = delete;
    CPopupPanel& operator=(const CPopupPanel&) = delete;
    virtual ~CPopupPanel() = default;

    // The popup window owned by parent at a rectangle in screen coordinates, untitled and visible.
    HWND Create(HWND parent, const RECT& screenRect);

    COLORREF GetBackgroundColor() const { return background; }

    BEGIN_MSG_MAP(CPopupPanel)
        MESSAGE_HANDLER(WM_ACTIVATE, OnActivateMessage)
        MESSAGE_HANDLER(WM_KEYUP, OnKeyUpMessage)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

protected:
    // WM_ACTIVATE with the activation state of wParam's low word; default processing follows.
    virtual void OnActivationChanged(WORD state) {}
    // WM_KEYUP; answers whether the release was handled (otherwise default processing).
    virtual bool OnKeyReleased(WPARAM key) { return false; }

    // Fills the device context's clip box with the background colour.
    LRESULT OnEraseBkgnd(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

private:
    LRESULT OnActivateMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnKeyUpMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

    COLORREF background;
};
