// CTicketWindow: the small floating ticket that follows one order placed from the radial menu. A
// layered, topmost tool window shaped as a rounded bubble in the light colour of the order's side,
// showing the order line and, below it, the line of the order's state. It waits, fades out, blinks or
// goes away as the order's states arrive; the trader drags it with the left button and dismisses it
// with the close spot shown at its upper right corner while the pointer is over it.
//
// The owner (ITicketMenuHandler) keeps the ticket under its key; Close asks the owner to forget it,
// which destroys the ticket. Closing may therefore happen inside the ticket's own timer or mouse
// handlers: they return at once and touch nothing of the ticket afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "ordermodel/ZOrderDescription.h"
#include "platform/mfc/gdi_objects.h"
#include "popups/ITicketMenuHandler.h"
#include "shell/faces/IZgMenu.h"

class CTicketWindow : public IZTicketWindow {
public:
    static constexpr const wchar_t* kClassName = L"::<ketra>ticketWindowClass";
    static constexpr const wchar_t* kThisProperty = L"@@PROP_MENUTHIS";
    static constexpr UINT_PTR kTimerId = 100;
    static constexpr UINT kTimerPeriod = 100;  // ms
    static constexpr COLORREF kBlinkColour = 0x0000FF;
    static constexpr COLORREF kTransparentColour = 0x0000FF;
    static constexpr UINT kCloseImage = 26024;
    static constexpr UINT kCloseImageHot = 26023;
    static constexpr UINT kCloseImagePressed = 26027;
    static constexpr int kCloseImageSize = 16;
    static constexpr int kFontHeight = 27;
    // The window is this much larger than the text.
    static constexpr int kExtraWidth = 28;
    static constexpr int kExtraHeight = 14;

    enum DisplayState : int { eWaiting = 0, eFading = 1, eBlinking = 2, eHidden = 3 };

    // The pens, brush, font and images are made here and the class registered; no window yet. The
    // handler is not owned and may be null: the ticket then has no owner window and Close only hides it.
    CTicketWindow(ITicketMenuHandler* handler, const std::wstring& format, COLORREF textColor, COLORREF fillColor);
    ~CTicketWindow() override;
    CTicketWindow(const CTicketWindow&) = delete;
    CTicketWindow& operator=(const CTicketWindow&) = delete;

    void SetKey(const std::wstring& key) { key_ = key; }
    const std::wstring& GetKey() const { return key_; }

    // Copies the whole record and rebuilds the state line and the order line.
    void SetDescription(const ZOrderDescription& description);
    // Shows the ticket with its top-left corner at the screen point, kept inside the desktop's work
    // area, waiting in the order state "in transit". A second call moves and shows the same window.
    void ShowAt(int x, int y);
    // SetDescription, then SetState.
    void SetOrder(eOMOrderStat state, const ZOrderDescription& description, bool partialFill) override;
    // Follows a state of the order: waits, fades, blinks, or closes for an expired or cancelled order.
    // A state outside "in transit" to "active at" changes only the texts.
    void SetState(eOMOrderStat state, bool partialFill) override;
    const ZOrderDescription& GetDescription() const override { return description_; }
    // Asks the owner to forget the ticket, which may destroy it: the caller returns at once. Without an
    // owner the ticket hides.
    void Close();

    HWND GetWindow() const { return window_; }
    DisplayState GetDisplayState() const { return displayState_; }
    // The order line followed, after a line feed, by the state line.
    std::wstring GetText() const { return orderText_ + statusText_; }
    SIZE GetTextExtent() const { return SIZE{textWidth_, textHeight_}; }
    bool IsCloseSpotShown() const { return closeSpotShown_; }
    POINT GetCloseSpotCentre() const { return POINT{closeSpotX_, closeSpotY_}; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // A handler that closes the ticket returns at once: the ticket may be gone.
    void OnTimer();
    void OnLButtonUp();
    void OnLButtonDown();
    void OnMouseMove(int x, int y);
    void OnMouseLeave();
    void OnPaint();

    void RebuildStatusText();
    void RebuildOrderText();
    // Measures the text with the ticket's font on the screen; answers whether the extent changed.
    bool Measure();
    // The window region: the bubble, and the close spot while it is shown; stores the spot's centre.
    void Shape();
    // Measures again and, when the extent changed, gives the window its new size and shape.
    bool Resize();
    void SetOpacity(int percent);
    void Invalidate();
    void ShowWithoutActivation();
    void Hide();
    void StartFading();
    void StartBlinking();

    std::wstring key_;
    ZOrderDescription description_;
    int showDelay_ = 10000;
    ITicketMenuHandler* handler_;  // not owned
    HWND window_ = nullptr;
    WNDPROC previousProc_ = nullptr;
    bool dragging_ = false;
    bool closePressed_ = false;
    bool closeHover_ = false;
    CPen outlinePen_;
    CPen blinkThinPen_;
    CPen blinkThickPen_;
    CBrush fillBrush_;
    CFont font_;
    COLORREF textColor_;
    COLORREF fillColor_;
    CBitmap closeImage_;
    CBitmap closeImageHot_;
    CBitmap closeImagePressed_;
    DisplayState displayState_ = eWaiting;
    // Fading: opacity in percent and its change per tick. Blinking: milliseconds in the current phase
    // and the phase changes so far.
    float opacity_ = 0.0f;
    float opacityStep_ = 0.0f;
    int blinkElapsed_ = 0;
    int blinkChanges_ = 0;
    bool blinkPhase_ = false;
    bool fadePaused_ = false;
    int blinkCount_ = 3;
    int blinkPeriod_ = 800;
    int fadeTime_ = 2000;
    int closeSpotX_ = 0;
    int closeSpotY_ = 0;
    POINT drag_{0, 0};
    bool closeSpotShown_ = false;
    std::uint64_t shownTick_ = 0;
    bool removeWhenFaded_ = false;
    int textWidth_ = 0;
    int textHeight_ = 0;
    std::wstring statusText_;
    std::wstring format_;
    std::wstring orderText_;
};
