// chart::CEditCtrl: a single-line, self-drawn entry field: a plain child window (not the system edit
// control) that paints a frame, a sunken inner edge, a focus ring and one line of text, keeps an
// all-or-nothing selection and hands the focus back to its parent on Enter or Escape. What the text is
// and how keys change it belongs to a derived class (GetDisplayText and the key messages it handles).
#pragma once

#include "platform/core/cstring.h"
#include "platform/mfc/afx.h"
#include "platform/window/dialogs.h"

namespace chart {

class CEditCtrl : public CWnd {
public:
    enum Alignment : int { kCentred = 0, kLeft = 1, kRight = 2 };

    CEditCtrl() = default;
    ~CEditCtrl() override = default;

    // A visible child window of the class library's default class, without a title.
    using CWnd::Create;
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);

    // Clears the editing flag.
    virtual void EndEdit() { editing_ = false; }
    // The size for a font (null: the control's own, when it has one): the sizing sample's text plus
    // margins, the inner edge and the frame.
    virtual void GetPreferredSize(SIZE* out, const LOGFONTW* font);
    // Where text goes in the content rectangle, by the alignment.
    virtual void GetTextRect(RECT* out, CDC* dc, const CString* text);
    // Gives the keyboard focus to the parent window.
    virtual void ReturnFocus();
    virtual void Draw(CDC* dc);
    // The text's extent at (0, 0) in the given font (or the DC's); records its leading and descent.
    virtual void MeasureText(RECT* out, const CString* text, CDC* dc, CFont* font);
    virtual void CalcSizingTextRect(RECT* out, CDC* dc, CFont* font);
    virtual void CalcCurrentTextRect(RECT* out, CDC* dc);
    // The current text, or with sizingSample a text that sizes the control.
    virtual CString GetDisplayText(bool sizingSample) = 0;
    // Replaces the font.
    virtual void SetFont(const LOGFONTW& font);

    // The background, text and frame colours redraw; the other setters invalidate.
    void SetBackColor(COLORREF c);
    void SetTextColor(COLORREF c);
    void SetFrameColor(COLORREF c);
    void SetFocusFrameColor(COLORREF c);
    void SetInnerEdgeColor(COLORREF c);
    void SetFocusRingColor(COLORREF c);
    void SetFrameWidth(int w);
    void SetFocusRingWidth(int w);
    void SetInnerEdgeWidth(int w);
    void SetLeftMargin(int m);
    void SetRightMargin(int m);
    void SetTopMargin(int m);
    void SetBottomMargin(int m);
    // Nothing when the value is the current one.
    void SetAlignment(int alignment);

    COLORREF GetBackColor() const { return backColor_; }
    COLORREF GetTextColor() const { return textColor_; }
    COLORREF GetFrameColor() const { return frameColor_; }
    COLORREF GetFocusFrameColor() const { return focusFrameColor_; }
    COLORREF GetInnerEdgeColor() const { return innerEdgeColor_; }
    COLORREF GetFocusRingColor() const { return focusRingColor_; }
    int GetFrameWidth() const { return frameWidth_; }
    int GetFocusRingWidth() const { return focusRingWidth_; }
    int GetInnerEdgeWidth() const { return innerEdgeWidth_; }
    int GetLeftMargin() const { return leftMargin_; }
    int GetRightMargin() const { return rightMargin_; }
    int GetTopMargin() const { return topMargin_; }
    int GetBottomMargin() const { return bottomMargin_; }
    // The focused frame colour while focused, else the frame colour.
    COLORREF GetCurrentFrameColor() const { return hasFocus_ ? focusFrameColor_ : frameColor_; }

    // SetFont, then with a window a redraw at once.
    void ApplyFont(const LOGFONTW* font);
    // start -1 clears the selection; (0, -1) selects to the end of the current text, the start kept;
    // anything else is stored. Redraws at once.
    void SetSel(int start, int end);
    bool HasSelection() const { return selEnd_ > 0; }
    // Whether the window has the keyboard focus.
    bool HasFocus() const;
    bool IsEditing() const { return editing_; }

protected:
    RECT FrameRect() const;
    RECT FocusRingRect() const;
    RECT ContentRect() const;

    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next) { Default(); }
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point) { return static_cast<BOOL>(Default()); }
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTCHARS; }
    DECLARE_MESSAGE_MAP()

    // Set when the control gets the focus; derived classes clear it. Drawing "while focused" reads it.
    bool hasFocus_ = false;
    // Set when the control gets the focus; cleared by EndEdit.
    bool editing_ = false;
    int selStart_ = 0;
    int selEnd_ = 0;
    // Read by derived classes (show no text).
    bool blank_ = false;
    CFont font_;
    // The owner sets both before the first paint; readable defaults until then.
    COLORREF backColor_ = RGB(255, 255, 255);
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF frameColor_ = 0x333333;
    COLORREF focusFrameColor_ = 0x525252;
    COLORREF innerEdgeColor_ = 0xB8BBBA;
    COLORREF focusRingColor_ = 0xB8BBBA;
    int frameWidth_ = 1;
    int focusRingWidth_ = 1;
    int innerEdgeWidth_ = 1;
    int leftMargin_ = 4;
    int rightMargin_ = 4;
    int topMargin_ = 5;
    int bottomMargin_ = 3;
    int alignment_ = kCentred;
    int leading_ = 0;
    int descent_ = 0;

private:
    void Redraw(UINT flags);
    void Invalidated();
    template <typename T>
    void Store(T& field, T value, bool redraw);
};

}  // namespace chart
