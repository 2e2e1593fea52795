// ZButton: the push button of every panel, a superclass of the system button drawn entirely by the
// program. Its face is painted by an exchangeable visual (flat or gradient) in colours the button derives
// from a base colour or takes from the panel colours; its caption is caption markup whose placeholders
// the views fill in. A click executes the button's command; a button can be checkable and can take
// right clicks as a second kind of click. Hovering shows a tooltip balloon after 400 ms.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ButtonWindow.h"
#include "controls/DrawToDC.h"
#include "controls/IZControl.h"
#include "controls/ZButtonStyle.h"
#include "controls/ZButtonVisual.h"
#include "controls/ZCommand.h"
#include "controls/ZLayout.h"
#include "controls/ZPanelColors.h"
#include "platform/atl/atl.h"
#include "platform/controls/controls.h"
#include "tools/CGradientControl.h"
#include "tools/TextBalloon.h"

class ZButton : public ATL::CWindowImpl<ZButton>,
                public IZButtonStyle,
                public virtual IZControl,
                public ZLayout::IZLayoutParams,
                public CGradientControl,
                public ZCommandControl {
public:
    static constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW;  // 0x5400000B
    // Removed from the drawing rectangle around the face's frame.
    static constexpr SIZE kFrameInset{2, 2};
    static constexpr SIZE kDefaultMargins{5, 4};
    // How long the cursor rests over a hot button before its tooltip shows.
    static constexpr UINT kTooltipDelay = 400;

    DECLARE_WND_SUPERCLASS(nullptr, WC_BUTTONW)

    explicit ZButton(bool checkable = false, bool rightClickEnabled = false);
    ~ZButton() override;

    virtual bool IsChecked() const { return checked; }
    // 0 or 1, on a checkable button only; a change is shown at once.
    virtual void SetCheck(int value);
    // The preferred size for the font, scaled to the height (the preferred size when its height is 0).
    virtual SIZE GetScaledSize(const LOGFONTW* font, int height);
    // A preferred size scaled to that height, the width in proportion (floating point, truncated toward
    // zero); a size of height 0 stays as it is.
    static SIZE ScaleToHeight(SIZE preferred, int height);
    virtual void SetTooltipText(const std::wstring& text) { tooltipText = text; }
    // The font of the caption cells whose fontFaceName is name; the caption is arranged again.
    virtual void SetCellParams(const std::wstring& name, const LOGFONTW& font);
    // The face and the caption into rect of dc, in one copy from an off-screen bitmap.
    virtual void Draw(HDC dc, RECT& rect, UINT state);
    virtual void DrawCaption(HDC dc, RECT& rect, bool ignoreCellColors);

    void SetMargins(SIZE value) { margins = value; }
    // Attaches the button to an existing button window, owner-drawn from then on.
    BOOL SubclassWindow(HWND hwnd);
    // The ButtonDrawState bits of the system button's state and the button's own.
    UINT GetDrawState();

    // IZWnd
    // The caption measured without the optional cells, with the margins and the frame.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    void SetFont(const LOGFONTW& font) override;
    void Move(const RECT& rect) override;
    using IZWnd::SetParent;

    // IZControl
    SIZE GetFullSize(const LOGFONTW* font) override;
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void SetText(const std::wstring& text) override;
    void SetColors(const ZPanelColors& colors) override;
    void Show(bool show) override;
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    void Invalidate() override;
    void SetLayoutVariable(const wchar_t* name, const std::wstring& value) override;
    void SetCompact(bool compact) override;
    void SetHidden(bool hide) override;
    bool IsHidden() const override { return hidden; }
    HWND GetWindowHandle() const override { return m_hWnd; }

    // IZButtonStyle: the panel colours for roles 0 to 5 and 16 to 19, the others derived from the base.
    COLORREF GetColor(int role) override;
    void SetBaseColor(COLORREF color) override { baseColor = color; }
    bool HasOuterFrame() override { return true; }

    // ZLayout::IZLayoutParams
    LOGFONTW& GetCellParams(const std::wstring& name) override;
    std::wstring ExpandText(const std::wstring& text) override;

    // CGradientControl: the button changes its visual and repaints itself.
    HWND OnGradientModeChanged(bool gradient) override;

    BEGIN_MSG_MAP(ZButton)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(ATL::OCM_DRAWITEM, OnDrawItem)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseMove)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnButtonUp)
        MESSAGE_HANDLER(WM_RBUTTONUP, OnButtonUp)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(kDrawToDCMessage, OnDrawToDC)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnRButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled);

protected:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // OnButtonUp for a two-state button that reports its clicks: answers the new check state (the
    // opposite of the state before) when the release completed a press on the button and its window
    // is still there, nothing otherwise.
    std::optional<bool> OnToggleRelease(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& bHandled);
    LRESULT OnSetFocus(UINT, WPARAM wParam, LPARAM, BOOL&);
    LRESULT OnDrawToDC(UINT, WPARAM wParam, LPARAM lParam, BOOL&);

    // The caption tree of the caption (the window's title when the caption is empty); plain text when it
    // is not markup.
    std::unique_ptr<ZLayout::ZLayoutElement> BuildLayout(const std::wstring& text);
    void ParseCaption();
    // The caption's size for the font on the desktop's DC, with margins and frame.
    SIZE MeasureCaption(const LOGFONTW* font, bool showOptional);
    // Gives the window the font (a font of height 0 keeps the window's font, or the system font).
    void ApplyFont();
    // The flat or gradient visual by the global look.
    void RefreshVisual();
    // The window region of the visual, once, at the first caption drawing.
    void ApplyShapeOnce();
    std::wstring CaptionText() const;
    // The ButtonDrawState bits that do not come from the system button.
    UINT OwnStateBits() const;

    bool showOptionalCells = true;
    COLORREF baseColor = 0;
    OffscreenSurface offscreen;  // of Draw
    std::wstring caption;
    std::wstring tooltipText;
    TextBalloonW balloon;
    std::unique_ptr<IZButtonVisual> visual;
    // tracking: a mouse-leave notification was asked for; hot: the mouse is over the button.
    HoverTracking hover;
    HWND previousFocus = nullptr;
    LOGFONTW font{};
    HFONT fontHandle = nullptr;
    std::unique_ptr<ZLayout::ZLayoutElement> layout;
    RECT lastLayoutRect{};
    SIZE margins = kDefaultMargins;
    std::map<std::wstring, std::wstring> variables;
    struct CellFont {
        std::wstring name;
        LOGFONTW font;
    };
    std::vector<CellFont> cellFonts;
    ZPanelColors colors;
    bool checkable;
    bool checked = false;
    bool rightClickEnabled;
    bool rightPressed = false;
    bool shapeApplied = false;
    bool hidden = false;
    std::map<std::wstring, std::wstring> expansionCache;
};
