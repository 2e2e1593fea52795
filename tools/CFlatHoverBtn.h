// CFlatHoverBtn: a flat, owner-drawn push button: a one-pixel frame, a solid face and a centred text or
// icon, in one of four looks by its state (0 disabled, 1 normal, 2 hot under the mouse, 3 pressed). It
// lights up while the mouse is over it, can tell its parent of right clicks, can fit its text's font to
// its size and shows a text balloon as its tooltip. Its measuring treats "BUY MKT" as "SELL MKT", so a
// buy and a sell button of a pair come out equally wide.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/mfc/afx.h"

class TextBalloon;

class CFlatHoverBtn : public CButton {
public:
    enum Look : int { kDisabled = 0, kNormal = 1, kHot = 2, kPressed = 3 };
    static constexpr int kAllItems = -1;
    enum ContentType : int { kText = 0, kFittedText = 1, kIcon = 2 };
    static constexpr int kMinimumFontSize = 8;
    static constexpr int kTableFirstSize = 8;
    static constexpr int kTableLastSize = 39;
    static constexpr int kMaximumFontSize = 512;

    // The colours of a look, referenced, not copied: the values must outlive the button. A null
    // pointer takes the normal look's default.
    struct ItemColors {
        ItemColors();
        ItemColors(const COLORREF* face, const COLORREF* text, const COLORREF* frame, const COLORREF* innerEdge);
        const COLORREF* face;
        const COLORREF* text;
        const COLORREF* frame;
        const COLORREF* innerEdge;
    };

    struct Item {
        ItemColors colors;
        int contentType = kText;
        HICON icon = nullptr;  // not owned
        int iconSize = 16;
        CString text;
        bool sunken = false;    // the inner top-left edge, the content 1 pixel right and down
        bool openLeft = false;  // the face also covers the frame's left line
    };

    CFlatHoverBtn();
    ~CFlatHoverBtn() override;

    // CButton::Create with an empty caption, WS_CHILD | WS_CLIPSIBLINGS | BS_OWNERDRAW and the extra bits.
    using CButton::Create;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD extraStyle = 0);

    // The setters take an item (0 to 3) or kAllItems; any other index changes no item, the rest of the
    // setter's work still runs.
    void SetItemColors(const ItemColors& colors, int item);
    void SetItemContentType(int type, int item);
    void SetItemFlags(bool sunken, bool openLeft, int item);
    void SetItemIcon(HICON icon, int size, int item);
    void SetItemIcon(HINSTANCE instance, UINT id, int size, int item);
    void SetItemText(LPCWSTR text, int item);
    // Every item's text.
    virtual void SetText(LPCWSTR text);
    void SetFont(const LOGFONTW& font);
    // The button's font at that point size on the screen's resolution; an unchanged height does nothing.
    void SetFontPointSize(int points);
    // The other button's colours, content types and font; own icons, texts and flags stay.
    void CopyAppearance(const CFlatHoverBtn& other);
    // The tooltip's text (narrow text is UTF-8 here; null is empty) and delay; a balloon already made
    // takes it at once (an empty text hides it).
    void SetTooltip(LPCSTR text, UINT delay);
    // 0: right clicks are ignored. A held capture is released.
    void SetRightClickMessage(UINT message);
    void LockRedraw(bool lock, bool deferred);
    // Nothing while locked or without a window; else invalidates with erase and, unless deferred,
    // updates at once.
    void Redraw(bool deferred);
    // The size for the current font (at 8 points of its face with atMinimumSize).
    void GetPreferredSize(SIZE& out, bool atMinimumSize);
    // The fitting point size for the window's client area (512 without a window) or a rectangle.
    int GetFittedFontSize();
    int GetFittedFontSize(const RECT& rect);
    int GetMinimumFontSize() const { return kMinimumFontSize; }
    // The button's font description (the views size other fonts after it).
    const LOGFONTW& GetLogFont() const { return font_; }

    const Item& GetItem(int item) const { return items_.at(static_cast<std::size_t>(item)); }
    bool IsHot() const { return hot_; }
    const TextBalloon* GetTooltipBalloon() const { return balloon_.get(); }

    void DrawItem(LPDRAWITEMSTRUCT draw) override;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseHover(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The items an index names: one, all four, or none.
    template <typename F>
    void ForItems(int item, F&& change);
    const Item& ChooseItem(UINT itemState) const;
    void DeleteBrushAndPens();
    void DeleteDrawingObjects();
    // The font description at a point size on a resolution.
    LOGFONTW FontAt(int points, int logPixelsY) const;
    SIZE ExtentAt(HDC dc, int points) const;
    // The table goes stale after a change of texts, types or font; SizeTable measures it again.
    void RebuildSizeTable();
    const std::vector<SIZE>& SizeTable() const;
    void ShowTooltip(POINT screen);

    std::vector<Item> items_;
    LOGFONTW font_{};
    bool trackingRequested_ = false;
    bool hot_ = false;
    bool rightPressed_ = false;
    int lockCount_ = 0;
    const Item* lastItem_ = nullptr;
    CString tooltip_;
    CFont drawFont_;
    CBrush faceBrush_;
    CPen framePen_;
    CPen innerPen_;
    mutable std::vector<SIZE> sizeTable_;  // the button's text extent at 8 to 39 points; empty while stale
    bool sameText_ = true;
    UINT rightClickMessage_ = 0;
    std::unique_ptr<TextBalloon> balloon_;  // made on first use
    UINT balloonDelay_ = 400;
};
