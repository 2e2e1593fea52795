// Text balloons: the tooltips of the views. A balloon is a small borderless popup in the system's
// tooltip colours, a rounded rectangle with a pointer whose tip touches a corner of an anchor rectangle
// (the control or cell under the mouse). It shows after a delay, without taking the activation, stays
// while the cursor remains inside a keep rectangle its owner gives, and goes when the cursor leaves it
// or a mouse button is pressed on it (the press is passed on to the owner).
//
// TextBalloonBaseImpl holds the window, the timers (on the platform clock), the placement and the
// painting; TextBalloonImpl<T> adds the text and how to measure and draw it. TextBalloonW (wide standard
// string, drawn in the default GUI font) serves the buttons and the views; TextBalloon (CString) the
// flat hover button.
#pragma once

#include <string>

#include "platform/core/cstring.h"
#include "platform/mfc/afx.h"

class TextBalloonBaseImpl : public CWnd {
public:
    static constexpr UINT kPreferLeft = 0x1;
    static constexpr UINT kPreferAbove = 0x2;
    static constexpr UINT_PTR kPositionTimer = 1;  // every 200 ms while shown
    static constexpr UINT_PTR kShowTimer = 2;      // once, after the delay
    static constexpr UINT kPositionCheckPeriod = 200;

    TextBalloonBaseImpl();
    ~TextBalloonBaseImpl() override;
    TextBalloonBaseImpl(const TextBalloonBaseImpl&) = delete;
    TextBalloonBaseImpl& operator=(const TextBalloonBaseImpl&) = delete;

    using CWnd::Create;
    // Creates the popup, owned by owner (which gets the presses on it); true on success.
    BOOL Create(HWND owner);
    BOOL Create(CWnd* owner) { return Create(CWnd::SafeHandle(owner)); }
    // Anchor and keep rectangle in screen coordinates; flags kPreferLeft | kPreferAbove; a delay of 0
    // shows at once, any other shows after that many milliseconds if the cursor is then inside keep.
    void ShowAt(const RECT& anchor, const RECT& keep, UINT flags, UINT delay);
    // Lays out, places and shows the balloon at the stored anchor with the current text (also to
    // refresh a shown balloon after its text changed).
    void ShowNow();
    void Hide();
    void KillTimers();
    void Reset();
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    bool IsShown() const { return shown; }

protected:
    // Draws (or with DT_CALCRECT measures) the text into rect; answers the text's height.
    virtual int DrawText(HDC dc, RECT* rect, UINT format) = 0;
    // The font to draw with.
    virtual CFont* GetFont() = 0;

    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    HWND owner = nullptr;
    RECT keepRect{};
    RECT textRect{};
    RECT anchorRect{};
    BYTE left = 0;
    BYTE above = 0;
    BYTE preferLeft = 0;
    BYTE preferAbove = 0;
    UINT_PTR positionTimer = 0;
    UINT_PTR showTimer = 0;
    bool shown = false;
    // Non-zero only while the painter is being made in the paint handler: its erase then fills with
    // the class background; any other erase draws nothing.
    int eraseCounter = 0;
};

// The font of a flavour: the default GUI font for wide texts, a font of its own for CString texts;
// made from the stock ANSI_VAR_FONT's description whenever it holds no font.
CFont& BalloonFont(const std::wstring*);
CFont& BalloonFont(const CString*);

template <typename T>
class TextBalloonImpl : public TextBalloonBaseImpl {
public:
    // Assigned by the owner before the balloon is shown.
    T text;

protected:
    int DrawText(HDC dc, RECT* rect, UINT format) override
    {
        return ::DrawTextW(dc, Characters(text), Length(text), rect, format);
    }
    CFont* GetFont() override { return &BalloonFont(static_cast<const T*>(nullptr)); }

private:
    static LPCWSTR Characters(const std::wstring& s) { return s.c_str(); }
    static LPCWSTR Characters(const CString& s) { return s.GetString(); }
    static int Length(const std::wstring& s) { return static_cast<int>(s.size()); }
    static int Length(const CString& s) { return s.GetLength(); }
};

class TextBalloonW : public TextBalloonImpl<std::wstring> {};
class TextBalloon : public TextBalloonImpl<CString> {};
