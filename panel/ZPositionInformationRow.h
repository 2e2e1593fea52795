// ZPositionInformationRow: the strip under the ladders that holds the position display. A window of
// its own (a STATIC superclass painted in a fixed grey) and a composite of one child, the display. Its
// own work is the font: whenever the caption's length or the row's size changes it takes the largest
// point size, from the configured one down to the minimum, at which the whole caption fits the row's
// width, and centres the display in the row.
#pragma once

#include <memory>

#include "controls/ZComplexControl.h"
#include "panel/ZPositionInformationControl.h"
#include "platform/atl/atl.h"
#include "shell/faces/IZPositionInformationRow.h"

class ZPositionInformationRow : public ATL::CWindowImpl<ZPositionInformationRow>,
                                public ZComplexControl,
                                public IZPositionInformationRow {
public:
    DECLARE_WND_SUPERCLASS(nullptr, L"STATIC")

    static constexpr COLORREF kBackground = 0x919191;
    static constexpr int kMargin = 2;

    ZPositionInformationRow(int oteDisplayMode, IZPositionInformationControlOperations* operations, bool centre);
    ~ZPositionInformationRow() override;

    // IZPositionInformationRow
    void SetFontSizeLimits(unsigned int minimum, unsigned int maximum) override;
    void SetFontParams(const ZPositionFontParams& params) override;
    void SetDatamodule(ZDatamodule* document) override { display->SetDatamodule(document); }
    void SetOTEDisplayMode(int mode) override { display->SetOTEDisplayMode(mode); }
    int GetOTEDisplayMode() override { return display->GetOTEDisplayMode(); }
    IZMessenger* GetMessenger() override { return display.get(); }
    void SetShellMgr(IZShellMgr* hub) override { display->SetShellMgr(hub); }
    AccountPositionDetails GetAccountPositionDetails() override { return display->GetAccountPositionDetails(); }

    // IZControl
    // Creates the row window (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | SS_NOTIFY) and the display in it,
    // measures and lays out; nothing when the window exists.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    // Moves with repainting, then fits the font to the new width.
    void Move(const RECT& rect) override;
    void Show(bool show) override;
    void Invalidate() override;
    // The display's preferred size with 4 pixels more each way.
    SIZE GetPreferredSize(const LOGFONTW* measureFont) override;
    SIZE GetFullSize(const LOGFONTW* measureFont) override { return GetPreferredSize(measureFont); }
    // The configured font: fitting starts from its size.
    void SetFont(const LOGFONTW& newFont) override;
    // The display takes the table; the row stays grey whatever the table says.
    void SetColors(const ZPanelColors& colors) override;

    // ZComplexControl
    RECT GetContentRect() override { return clientRect; }
    void Layout() override;

    ZPositionInformationControl& GetDisplay() { return *display; }
    // The font the display was last given (the fitted one).
    const LOGFONTW& GetRowFont() const { return font; }

    BEGIN_MSG_MAP(ZPositionInformationRow)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(ATL::OCM_CTLCOLORSTATIC, OnControlColor)
        MESSAGE_HANDLER(ZPositionInformationControl::kCaptionChanged, OnCaptionChanged)
        MESSAGE_HANDLER(WM_RBUTTONUP, OnRightButtonUp)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        DEFAULT_REFLECTION_HANDLER()
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

private:
    LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCaptionChanged(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnRightButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

    // The largest size from the configured one down to the minimum at which the display fits the width.
    LOGFONTW FitFont();
    void ApplyFont(bool measure);
    HBRUSH BackgroundBrush();
    bool HasWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }

    HBRUSH backgroundBrush = nullptr;
    bool centre;
    std::shared_ptr<ZPositionInformationControl> display;
    unsigned int minimumPointSize = 0;
    unsigned int maximumPointSize = 0;
    LOGFONTW configuredFont{};
    int fittedCaptionLength = 0;
    RECT clientRect{};
};
