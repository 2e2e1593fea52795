// CScrollToOrderButton: the thin strip across a ladder's edge that marks working orders beyond the prices
// the ladder shows, one mark above the buy column and one above the sell column. Clicking a mark (or the
// strip elsewhere) asks the owner to scroll to that order. The strip is an owner-painted child window of
// its own class, 7 pixels high, with hover (after 15 ms of rest) and press feedback; the owner places,
// shows and hides it. The marks take their x from the ladder's buy and sell columns, whichever ladder the
// strip lies on.
#pragma once

#include <climits>
#include <functional>
#include <optional>

#include "grid/ZGrid.h"
#include "ordermodel/ZOrderType.h"
#include "platform/atl/atl.h"

// Hidden like the ladder it points to (the ladder takes the hidden visibility of its COM bases).
class [[gnu::visibility("hidden")]] CScrollToOrderButton : public ATL::CWindowImpl<CScrollToOrderButton>
{
public:
    // What a click hit.
    enum Action : int { eBuyMark = 0, eSellMark = 1, eElsewhere = 2 };

    static constexpr int kHeight = 7;
    static constexpr UINT kHoverTime = 15;
    static constexpr COLORREF kNormalBackground = RGB(222, 222, 222);
    static constexpr COLORREF kHotBackground = RGB(239, 239, 239);
    static constexpr COLORREF kPressedBackground = RGB(198, 198, 198);
    static constexpr COLORREF kTopLine = RGB(175, 175, 175);
    static constexpr COLORREF kBottomLine = RGB(120, 120, 120);
    static constexpr COLORREF kMarkOutline = RGB(51, 51, 51);
    static constexpr COLORREF kStopMarkFill = RGB(204, 0, 0);

    DECLARE_WND_CLASS_EX(nullptr, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

    // The ladder is not owned; the callback may be empty.
    CScrollToOrderButton(ZGrid * ladder, std::function<void(Action)> callback);
    ~CScrollToOrderButton();
    CScrollToOrderButton(const CScrollToOrderButton&) = delete;
    CScrollToOrderButton& operator=(const CScrollToOrderButton&) = delete;

    // A hidden child of parent at size 0; null when the window cannot be made.
    HWND Create(HWND parent);

    void SetBuyMark(bool on) { buyMark = on; }
    void SetSellMark(bool on) { sellMark = on; }
    bool HasBuyMark() const { return buyMark; }
    bool HasSellMark() const { return sellMark; }
    // Stop and stop-limit orders take the stop mark, every other type the square.
    void SetBuyMarkType(const ZOrderType& type);
    void SetSellMarkType(const ZOrderType& type);

    // 0 normal, 1 hot, 2 pressed.
    int GetVisualState() const;
    // Whether a paint now would draw other pixels than the last one: the visual state, the marks, their
    // pictures or their columns' places, or the size changed, or the strip has not painted yet.
    bool LookChanged() const;

    BEGIN_MSG_MAP(CScrollToOrderButton)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_MOUSEACTIVATE, OnMouseActivate)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_MOUSEHOVER, OnMouseHover)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

private:
    using MarkPainter = void (*)(HDC dc, int x);
    // What a paint draws: the x of a mark is kNoMark when the mark or its column is not there.
    struct Look {
        int visualState;
        int width, height;
        int sellX, buyX;
        MarkPainter sellPainter, buyPainter;
        bool operator==(const Look&) const = default;
    };
    static constexpr int kNoMark = INT_MIN;
    static void PaintSquare(HDC dc, int x);
    static void PaintStopMark(HDC dc, int x);
    static MarkPainter PainterFor(const ZOrderType& type);

    // The cell of the ladder's column of that type in row 0, in the strip's client coordinates; false
    // when the ladder has no such column (none configured, or hidden).
    bool ColumnSpan(int columnType, RECT& span) const;
    Look CurrentLook() const;
    void Repaint();
    void FireAction(int x);

    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnMouseActivate(UINT, WPARAM, LPARAM, BOOL&) { return MA_ACTIVATE; }
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnMouseHover(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&);

    bool tracking = false;
    bool hovered = false;
    bool inside = false;
    bool pressed = false;
    bool buyMark = false;
    bool sellMark = false;
    ZGrid* ladder;
    std::function<void(Action)> callback;
    MarkPainter buyPainter = PaintStopMark;
    MarkPainter sellPainter = PaintSquare;
    std::optional<Look> painted;  // what the last paint drew
};
