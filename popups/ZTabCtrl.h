// ZTabCtrl: an owner-drawn strip of tabs, a child window over a superclass of the static control. It lays
// its items out in a row on its bottom edge, fits their captions into its width (a one-line caption, a
// two-line one, then the shorter fallback captions, one line and two), scrolls the row horizontally when
// it is still too wide (keeping the active tab in view), and paints the tabs through one memory bitmap,
// the active one last so that it lies on top. A right click on a tab offers a one-item popup menu that
// closes the tab; resting the mouse on a tab with a tooltip shows it in a balloon after a second.
//
// The strip knows nothing about what its tabs stand for: a derived class gives the captions and the
// tooltips and takes the reactions (activation, clicks, keys, closing). Clicks count only when the strip
// may take the keyboard focus, which it gives straight back to where it was.
//
// The items exist without the window; layout, painting and the menu work while the window exists. The
// active index is the derived class's to keep right: after a removal it may name no item until the
// derived class selects one, and layout, scrolling and painting pass over it meanwhile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/IZControl.h"
#include "platform/atl/atl.h"
#include "popups/ZMenuPopupWnd.h"
#include "popups/ZTabButton.h"
#include "popups/ZTabItem.h"
#include "popups/ZTabStyle.h"
#include "tools/TextBalloon.h"

class ZTabCtrl : public ATL::CWindowImpl<ZTabCtrl>, public IZControl {
public:
    DECLARE_WND_SUPERCLASS(nullptr, L"STATIC")

    // The item of the tab menu: the menu sends it to the strip, which closes the right-clicked tab.
    static constexpr UINT WM_CLOSE_TAB = 0x1408;
    static constexpr std::uint32_t kCloseTabTextId = 237;
    static constexpr UINT kToolTipDelay = 1000;
    static constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    ZTabCtrl();
    // Destroys the window when there is one (as the strip's own: the derived class's reactions are gone).
    ~ZTabCtrl() override;
    ZTabCtrl(const ZTabCtrl&) = delete;
    ZTabCtrl& operator=(const ZTabCtrl&) = delete;

    // The strip's own operations, in their order.
    virtual COLORREF GetBackgroundColor() { return backgroundColor_; }
    // Appends an item with the initial values, lays out and answers its index.
    virtual int AddTab();
    // Removes a valid item, lays out and repaints at once; other indexes are ignored. The active index
    // stays as it is.
    virtual void RemoveTab(int index);
    virtual void OnWindowDestroyed() {}
    virtual void OnActiveTabChanged(int index) {}
    virtual void OnKeyDown(int virtualKey) {}
    virtual void OnKeyUp(int virtualKey) {}
    virtual void OnTabClicked(int index) {}
    // The caption of an item: line 1, and line 2 when line2 is given (a two-line caption).
    virtual void GetTabCaption(int index, std::wstring& line1, std::wstring* line2) = 0;
    // The shorter caption for when the captions do not fit.
    virtual void GetTabFallbackCaption(int index, std::wstring& line1, std::wstring* line2) = 0;
    virtual bool HasToolTip(int index) = 0;
    virtual std::wstring GetToolTipText(int index) = 0;
    // The menu's choice for an item.
    virtual void CloseTab(int index) {}

    // Active index 0, no items, a layout with new fonts.
    void RemoveAllTabs();
    // Makes the item active (laying out, scrolling it into view and reporting the change) when it is not;
    // otherwise scrolls it into view and reports it only with notify.
    void SelectTab(int index, bool notify);
    // Stores a valid item's thermometer values; the next paint shows them.
    void SetThermometer(int index, double open, double high, double low, double close, bool enabled);
    // Turns a valid item's thermometer off and lays out.
    void ResetThermometer(int index);
    // Copies the style; with a window the fonts follow at once, the tabs at the next layout.
    void SetStyle(const ZTabStyle& style);
    // The flat (false) or gradient (true) preset.
    static ZTabStyle MakeStyle(bool gradient);
    // Only while items overflow the strip: a tab starting left of 1 goes to the left edge, one ending at
    // or beyond the client width to the right edge, any other to the middle.
    void ScrollToTab(int index);
    int GetActiveIndex() const { return activeIndex_; }

    // IZControl. The preferred size is one active sample tab's; the full size is as wide as the current
    // layout.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    void SetFont(const LOGFONTW& font) override;
    void Move(const RECT& rect) override;
    SIZE GetFullSize(const LOGFONTW* font) override;
    // Creates the window (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, no text); an id of 0
    // becomes the object's address.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void Show(bool show) override;
    // The whole client area, updated at once.
    void Invalidate() override;
    // The background from entry 0, the nine tab colours from entries 14 to 22; repaints.
    void SetColors(const ZPanelColors& colors) override;

    // Layout: with refreshFonts the fonts are made again (whenever the window exists); with items the
    // captions are fitted and the row placed, the active tab scrolled into view, the balloon hidden and
    // the strip repainted at once.
    void RecalcLayout(bool refreshFonts);
    // The caption-fitting passes from the pen; stops at the first whose total width fits.
    int FitTabs(int availableWidth, POINT pen);
    // One pass (0 to 3: caption on one line, on two, fallback on one, on two); answers the total width.
    int LayoutPass(int pass, POINT pen);
    // stripLeftOffset + the last item's right - the first item's left; 0 without items.
    int TotalWidth() const;
    bool IsOverflowing() const;
    // The first item in index order whose rectangle holds the point, else -1.
    int HitTest(POINT point) const;
    // Moves every rectangle so that the first item starts at x, and repaints.
    void ScrollTo(int x);
    // Stores the anchor and scrolls the tab into view in that mode (0 left, 1 centred, 2 right).
    void EnsureTabVisible(int index, int mode);
    // width = an active sample tab + (max(n, 1) - 1) inactive ones, height = the active sample's +
    // stripExtraHeight, from fonts made of the given font.
    SIZE MeasureStrip(const LOGFONTW* font, int n);
    // Opens the tab menu (made at the first call) with the title, by its bottom-right corner at the
    // screen point.
    void ShowTabMenu(const std::wstring& title, int x, int y);

    int GetItemCount() const { return static_cast<int>(items_.size()); }
    const ZTabItem& GetItem(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    bool IsItem(int index) const { return index >= 0 && index < GetItemCount(); }
    int GetRightClickedIndex() const { return rightClickedIndex_; }
    int GetAnchorIndex() const { return anchorIndex_; }
    int GetAnchorMode() const { return anchorMode_; }
    const ZTabStyle& GetStyle() const { return style_; }
    const ZTabButton::Colours& GetTabColours() const { return tabColours_; }
    const ZTabButton& GetTabButton() const { return tabButton_; }
    ZMenuPopupWnd* GetTabMenu() const { return menu_.get(); }
    TextBalloonW& GetToolTip() { return toolTip_; }
    bool HasWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }

    BEGIN_MSG_MAP(ZTabCtrl)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnRButtonDown)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKey)
        MESSAGE_HANDLER(WM_KEYUP, OnKey)
        MESSAGE_HANDLER(WM_CLOSE_TAB, OnCloseTab)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

protected:
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSize(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBkgnd(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnRButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnKey(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCloseTab(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

    // Gives the focus to the strip and straight back; false when the strip did not get it.
    bool ProbeFocus();
    // The rectangles again from the pen (limited as at the start of a layout), keeping the captions.
    void Remeasure(POINT pen);
    // A pen's x past stripLeftOffset goes back to 0 when item 0 is active, else to stripLeftOffset.
    int LimitPen(int x) const;
    // The items have changed: the right-clicked index no longer names the clicked tab.
    void ItemsChanged() { rightClickedIndex_ = -1; }
    int ClientWidth() const;

private:
    std::unique_ptr<ZMenuPopupWnd> menu_;
    LOGFONTW font_{};
    COLORREF backgroundColor_;
    int activeIndex_ = 0;
    int rightClickedIndex_ = -1;
    int anchorIndex_ = 0;
    int anchorMode_ = 1;
    ZTabButton::Colours tabColours_;
    ZTabStyle style_;
    std::vector<ZTabItem> items_;
    ZTabButton tabButton_{&style_};
    TextBalloonW toolTip_;
};
