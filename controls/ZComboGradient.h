// ZComboGradient: the drop-down list of the panels, a superclass of the system combo box (a drop-down
// list without an edit field) that takes part in the panel layout as an IZControl. Its closed state is
// painted by a TPComboVisual in the flat or gradient look and lights up while the mouse is over it; the
// open list takes the panel's list colour. The panel reflects its notifications to it. Combos of the
// views derive from it: they fill the items, handle the selection and chain their message maps to
// ZComboGradient::ProcessWindowMessage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/ControlWindowHelpers.h"
#include "controls/FontScale.h"
#include "controls/IZControl.h"
#include "platform/atl/atl.h"
#include "platform/controls/controls.h"
#include "platform/core/cstring.h"
#include "tools/CGradientControl.h"
#include "tools/TPComboVisual.h"

class ZComboGradient : public virtual IZControl, public ATL::CWindowImpl<ZComboGradient>, public CGradientControl {
public:
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;  // 0x50200003
    static constexpr int kDropDownHeight = 128;

    DECLARE_WND_SUPERCLASS(nullptr, WC_COMBOBOXW)

    ZComboGradient();
    ~ZComboGradient() override;

    // IZWnd: the widest item's text plus the arrow area, by the highest item's text plus the frame,
    // measured in the scaled font (the DC's own font with none).
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    void SetFont(const LOGFONTW& font) override;
    // Moves without repainting and sets the selection field's height to what the rectangle leaves
    // after the frame and the drop-down room.
    void Move(const RECT& rect) override;
    using IZWnd::SetParent;

    // IZControl
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }
    int GetDropDownHeight() const override { return kDropDownHeight; }
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void SetText(const std::wstring& text) override { text_ = text.c_str(); }
    // The closed combo's background (entry 0) and the open list's colour (entry 28).
    void SetColors(const ZPanelColors& colors) override;
    void Show(bool show) override;
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    void Invalidate() override;
    HWND GetWindowHandle() const override { return m_hWnd; }

    // Stores the look and answers the window to repaint.
    HWND OnGradientModeChanged(bool gradient) override;

    // Only while the combo has no window.
    void SetFontScale(const FontScale& scale);
    const FontScale& GetFontScale() const { return fontScale_; }
    static int GetArrowAreaWidth();
    static int GetFrameHeight();

    const TPControlFlags& GetFlags() const { return flags_; }

    BEGIN_MSG_MAP(ZComboGradient)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_SELCHANGE, OnRepaintingNotification)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_SETFOCUS, OnRepaintingNotification)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_CLOSEUP, OnRepaintingNotification)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_KILLFOCUS, OnKillFocusNotification)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_DROPDOWN, OnDropDownNotification)
        MESSAGE_HANDLER(WM_CTLCOLORLISTBOX, OnCtlColorListBox)
        MESSAGE_HANDLER(WM_ENABLE, OnEnable)
        MESSAGE_HANDLER(WM_CHAR, OnChar)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

protected:
    // The widest of the texts plus the arrow area, by the highest plus the frame, measured as
    // GetPreferredSize measures the items.
    SIZE MeasureTexts(const LOGFONTW* font, const std::vector<std::wstring>& texts);

    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& handled);
    LRESULT OnRepaintingNotification(WORD, WORD, HWND, BOOL& handled);
    LRESULT OnKillFocusNotification(WORD, WORD, HWND, BOOL& handled);
    LRESULT OnDropDownNotification(WORD, WORD, HWND, BOOL& handled);
    LRESULT OnCtlColorListBox(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnEnable(UINT, WPARAM, LPARAM, BOOL& handled);
    // Typing does not change the selection.
    LRESULT OnChar(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

private:
    FontScale fontScale_{};
    CString text_;  // stored only
    TPControlFlags flags_;
    ScaledWindowFont font_;
    COLORREF backgroundColor_ = 0xFFFFFFFF;
    COLORREF listColor_ = 0xFFFFFFFF;
    // Made from the list colour in force at the first request and kept.
    HBRUSH listBrush_ = nullptr;
    std::unique_ptr<TPComboVisual> visual_;
};
