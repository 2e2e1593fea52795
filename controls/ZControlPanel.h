// ZControlPanel: a child window that stacks its rows vertically, one under the other at full width,
// separated by a gap and surrounded by a margin. It paints nothing but its background (the static
// control's painting asks for the colour, and the panel answers its own) and sends the notifications
// of its child windows back to them, so that owner-drawn children draw themselves and every child
// chooses its colours.
#pragma once

#include "controls/ZCommand.h"
#include "controls/ZComplexControl.h"
#include "platform/atl/atl.h"

class ZControlPanel : public ATL::CWindowImpl<ZControlPanel>, public ZComplexControl {
public:
    DECLARE_WND_SUPERCLASS(nullptr, L"STATIC")

    // The panels of the views are built over the view's command executor; the panel itself uses
    // neither argument.
    explicit ZControlPanel(IZCommandExecutioner* executor = nullptr, bool unused = false);
    ~ZControlPanel() override;

    // The widest child's preferred width with that font by the sum of every child's preferred height
    // plus the gap (hidden children and the last one included), plus the margins.
    SIZE GetPreferredSize(const LOGFONTW* measureFont) override;
    // Stores the font, passes it to every child, measures and lays out.
    void SetFont(const LOGFONTW& newFont) override;
    // With a window: moves it with repainting, lays out and applies the layout.
    void Move(const RECT& rect) override;
    // Nothing when the window exists. Otherwise creates it (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
    // no text, the panel's address as its id; the id argument is not used), then every child in list
    // order, each shown when its entry is visible and it is not hidden; then measures and lays out
    // without applying.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    // Destroys the window (the children's go with it); the handle is cleared in any case.
    void Destroy() override;
    // With a window whose visibility differs: shows or hides it.
    void Show(bool show) override;
    // With a window: invalidates the whole client area with erasing, then every child.
    void Invalidate() override;
    // Every child, then the background from entry 0 with a new brush, then the panel repaints.
    void SetColors(const ZPanelColors& colors) override;

    // The client rectangle less the margins.
    RECT GetContentRect() override;
    // Every entry, visible or not, at the full content width and its preferred height, stacked from
    // the top with the gap after each: hidden entries keep their slot.
    void Layout() override;
    // ZComplexControl's, then the panel redraws with all its children.
    void ApplyLayout() override;

    using IZControl::SetParent;

    COLORREF GetBackgroundColor() const { return backgroundColor; }
    const RECT& GetClientRectangle() const { return clientRect; }

    BEGIN_MSG_MAP(ZControlPanel)
        MESSAGE_HANDLER(ATL::OCM_CTLCOLORDLG, OnControlColor)
        MESSAGE_HANDLER(ATL::OCM_CTLCOLOREDIT, OnControlColor)
        MESSAGE_HANDLER(ATL::OCM_CTLCOLORBTN, OnControlColor)
        MESSAGE_HANDLER(ATL::OCM_CTLCOLORSTATIC, OnControlColor)
        DEFAULT_REFLECTION_HANDLER()
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

protected:
    // The reflected colour messages: the device context takes the background colour, the answer is
    // the background brush.
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    HBRUSH BackgroundBrush();
    bool HasWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    void ReadClientRect();

    RECT clientRect{};
    int gap = 1;
    int hMargin = 1;
    int vMargin = 1;
    COLORREF backgroundColor = 0x919191;
    HBRUSH backgroundBrush = nullptr;  // made when first needed
};
