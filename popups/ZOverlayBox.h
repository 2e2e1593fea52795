// ZOverlayBox: the base window of the control's floating popups. A borderless popup with a caption
// strip (the title at the left, a close button at the right), a one-pixel frame around the caption and
// around the body that share one line, a plain background, a 14-colour scheme, a constant-alpha
// transparency when the box has no owner, and moving by dragging the caption with the left button.
//
// The body is left to derived windows (the popup grid window puts its grid there), so a press on the
// box itself lands on the caption and starts the drag; the close button takes its own clicks and runs
// Close.
#pragma once

#include <array>

#include "platform/mfc/afx.h"
#include "tools/CFlatHoverBtn.h"

class ZOverlayBox : public CWnd {
public:
    // The entries of a colour scheme, in order.
    enum ColourIndex : int {
        eBkg,
        eText,
        eBkgIdle,
        eTextIdle,
        eOutlineIdle,
        eInnerShadowIdle,
        eBkgHover,
        eTextHover,
        eOutlineHover,
        eInnerShadowHover,
        eBkgPressed,
        eTextPressed,
        eOutlinePressed,
        eInnerShadowPressed,
        eColourCount
    };
    using ColourScheme = std::array<COLORREF, eColourCount>;

    static constexpr UINT kCloseButtonId = 1;
    static constexpr int kInitialCaptionHeight = 20;
    static constexpr int kDefaultTransparency = 20;  // percent
    // The caption text starts this far from the left edge; the caption is this much higher than its text.
    static constexpr int kTitleIndent = 4;
    static constexpr int kCaptionPadding = 4;

    // The scheme a new box holds.
    static ColourScheme DefaultScheme();

    ZOverlayBox();
    ~ZOverlayBox() override;

    // Makes the window at (x, y) of that size with the title, registering the window class when needed.
    // With an owner the window is a tool window of the given styles owned by it; without one it is a
    // WS_POPUP | WS_CLIPCHILDREN tool window, layered at the box's transparency when the system has
    // layered windows. Then the fonts, the close button and the default colours. False when the window
    // exists already (nothing changes) or cannot be made.
    using CWnd::Create;
    bool Create(int x, int y, int width, int height, const CString& title, const CString& className, CWnd* owner,
                DWORD style, DWORD exStyle);

    // The owner's window rectangle; false without an owner or once the owner's window is gone.
    virtual bool GetAnchorRect(RECT* rect);
    // Paints the caption and body frames and the title.
    virtual void OnDraw(CDC* dc);
    // A new caption font, then the caption layout.
    using CWnd::SetFont;
    virtual void SetFont(const LOGFONTW& font);
    // Takes the scheme: background eBkg, text and frame eText, and the close button's normal, hover and
    // pressed looks from the idle, hover and pressed entries; repaints.
    virtual void SetColours(const ColourScheme& scheme);
    // Destroys the window; the object can make it again.
    virtual void Close();

    int GetCaptionHeight() const { return captionHeight_; }
    // The caption height from the window text in the caption font (measured on the screen), the close
    // button at the caption's right end, and a repaint.
    void UpdateCaptionLayout();
    // The box's own colours: background 0xFFFFFF, text 0x333333, frame 0x666666, and the close button's
    // looks over them (hover 0xE1E1E1, pressed 0x999999).
    void ApplyDefaultColours();

    const ColourScheme& GetColourScheme() const { return scheme_; }
    COLORREF GetBackgroundColour() const { return background_; }
    COLORREF GetTextColour() const { return text_; }
    COLORREF GetFrameColour() const { return frame_; }

protected:
    CFlatHoverBtn& GetCloseButton() { return closeButton_; }
    // The width of a text in the caption font, measured on the screen.
    int CaptionTextWidth(const CString& text) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnCloseButton() { Close(); }
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The caption text's extent in the caption font on the screen.
    SIZE CaptionTextExtent(const CString& text) const;
    void PlaceCloseButton();
    void RemakeBackgroundBrush();

    // The colours the close button's looks point at live in this object, which outlives its button.
    COLORREF background_ = 0xFFFFFF;
    COLORREF text_ = 0x333333;
    COLORREF frame_ = 0x666666;
    COLORREF hoverBackground_ = 0xE1E1E1;
    COLORREF pressedBackground_ = 0x999999;
    ColourScheme scheme_;
    int captionHeight_ = kInitialCaptionHeight;
    int width_ = 0;
    int height_ = 0;
    CPoint dragOrigin_;
    bool dragging_ = false;
    int transparency_ = kDefaultTransparency;
    CWnd* owner_ = nullptr;       // not owned
    HWND ownerWindow_ = nullptr;  // the owner's window, read by handle: its object may go first
    CBrush backgroundBrush_;
    CFlatHoverBtn closeButton_;
    CFont captionFont_;
};
