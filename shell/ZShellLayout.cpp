// The view's layout: every child placed in the shell's client area from top to bottom (tab row with the
// order-modifier show button at its right end, splitter 1, the position row's band, splitter 2, panel A,
// the market window above, the main ladder, the market window below, the control panel, panel B), in
// heights the font fitter gives for the width; then the scroll-to-order strips over the ladders' edges.
#include <algorithm>

#include "shell/ZShell.h"

namespace {

// A window's rectangle in the parent's client coordinates.
RECT RectIn(HWND parent, HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int HeightOf(HWND window)
{
    RECT r{};
    ::GetWindowRect(window, &r);
    return r.bottom - r.top;
}

}  // namespace

RECT ZShell::LayoutRect(const RECT& host)
{
    // Mouse messages carry 16-bit coordinates: a view placed or sized beyond them could not be clicked,
    // and the sums of its layout would overflow. Beyond the parent's edges nothing of it shows anyway.
    constexpr long long kFirst = -32768, kLast = 32767;
    const auto place = [&](LONG v) { return std::clamp<long long>(v, kFirst, kLast); };
    const auto extent = [&](LONG from, LONG to) {
        return std::clamp<long long>(static_cast<long long>(to) - from, kFirst, kLast);
    };
    const long long left = place(host.left), top = place(host.top);
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top),
                static_cast<LONG>(left + extent(host.left, host.right)),
                static_cast<LONG>(top + extent(host.top, host.bottom))};
}

void ZShell::RequestLayout()
{
    OnSettingsChanged();
    RecalcLayout(kForceFit, kNoSplitterDrag, kNoChartSplitterDrag, kFreezeDrawing);
    UpdateMarketWindow();
}

bool ZShell::IsMinimumSizeMet()
{
    RECT client{};
    GetClientRect(&client);
    SIZE minSize{}, maxSize{};
    GetMinMaxSize(&minSize, &maxSize, false);
    const int width = client.right - client.left, height = client.bottom - client.top;
    return width >= minSize.cx && height >= minSize.cy && height >= GetMinimumHeight();
}

int ZShell::MarketWindowHeight(int splitterPosition, int rowHeight)
{
    if (!market_.IsShown())
        return 0;
    if (splitterPosition == kNoSplitterDrag)
        return rowHeight * static_cast<int>(settings_.Get().marketWindowRows) + 1;
    // The boundary between the ladders dragged to the position (screen coordinates): the market window's
    // facing edge moves there, in whole rows.
    RECT window{};
    market_.GetWindowRect(&window);
    LONG& edge = marketWindowAbove_ ? window.bottom : window.top;
    if (std::abs(edge - splitterPosition) > 1)
        edge = splitterPosition;
    int height = window.bottom - window.top + 1;
    if (height > 0)
        height = rowHeight > 0 ? ((height - 1) / rowHeight) * rowHeight + 1 : 1;
    return height;
}

void ZShell::RecalcLayout(bool forceFit, int splitterPosition, bool chartSplitterDrag, bool freezeDrawing)
{
    if (layoutBatch_.IsLayoutSuspended() || layoutLock_ > 0 || !IsWindow())
        return;
    if (freezeDrawing)
        SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    if (!IsMinimumSizeMet()) {
        // A layout that the notice asks for is not run inside this one.
        ++layoutLock_;
        NotifyMinMaxSizeChange();
        --layoutLock_;
    }
    // No chart window is ever shown (IsChartWindowShown): the ladder column is the whole client area.
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    LOGFONTW font{};
    MakeFontForWidth(font, width);
    LOGFONTW panelFont{};
    GetBoldShellFont(panelFont, font);
    const auto height = [&](EZCtrlType kind) { return static_cast<int>(fitter_.GetControlHeight(font, kind, false)); };
    const int hTab = height(eTabRowCtrl);
    const int hPos = positionRow_ ? positionRow_->GetPreferredSize(&panelFont).cy : 0;
    const int hA = height(eEntryPanelCtrl), hB = height(eCancelPanelCtrl);
    const int hS1 = height(eSplitter1Ctrl), hS2 = height(eSplitter2Ctrl);
    const int rowHeight = market_.GetRowHeightForFont(font, false);
    const int hM = MarketWindowHeight(splitterPosition, rowHeight);

    // The tab row, with the order-modifier show button at its right end while that is visible.
    RECT r = client;
    r.bottom = r.top + hTab;
    if (modifierButton_.IsVisible() && modifierButton_.IsWindow()) {
        RECT button = RectIn(m_hWnd, modifierButton_.m_hWnd);
        const int x = r.right - (button.right - button.left);
        const int y = r.bottom - (button.bottom - button.top) - 1;
        modifierButton_.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        r.right = x;
    }
    if (tabRow_)
        tabRow_->Move(r);
    r.right = client.right;

    r.top = r.bottom;
    r.bottom += hS1;
    splitter1_.Move(r);

    // The position row's band stays reserved while the row is hidden.
    r.top = r.bottom;
    r.bottom += hPos;
    if (positionRow_ && settings_.Get().positionVisible) {
        positionRow_->Move(r);
        positionRow_->Show(true);
        const IZControl* special = SpecialPropertiesRow();
        if (special && special->GetState() != 1) {
            r.top = r.bottom;
            r.bottom += hS2;
            splitter2_.Move(r);
            splitter2_.Show(true);
        } else {
            splitter2_.Show(false);
        }
    } else {
        if (positionRow_)
            positionRow_->Show(false);
        splitter2_.Show(false);
    }

    if (panelA_) {
        r.top = r.bottom;
        r.bottom += hA;
        panelA_->Move(r);
    }
    int bottom = r.bottom;
    const bool marketShown = market_.IsShown();
    const auto placeMarketWindow = [&](int top) {
        market_.MoveTo(RECT{r.left, top, r.right, top + hM}, forceFit);
        if (splitterPosition != -1) {
            // The rows the drag left become the market window's row count.
            settings_.Set(&ZViewSettings::marketWindowRows,
                          static_cast<unsigned int>(std::max(1, market_.GetRowCount())));
            market_.SetRowCount(static_cast<int>(settings_.Get().marketWindowRows));
            market_.Redraw();
        }
        return RectIn(m_hWnd, market_.m_hWnd).top + HeightOf(market_.m_hWnd);
    };
    if (marketShown && marketWindowAbove_)
        bottom = placeMarketWindow(bottom) + 1;

    int hMain = client.bottom - client.top - hM - hB - hA - hPos - hTab - 2 - (hM == 0 ? 1 : 0);
    if (hMain < 0)
        hMain = static_cast<int>(
            fitter_.GetControlHeightForWidth(static_cast<unsigned int>(std::max(width, 0)), eLadderCtrl));
    main_.MoveTo(RECT{r.left, bottom, r.right, bottom + hMain}, forceFit);
    bottom = RectIn(m_hWnd, main_.m_hWnd).top + HeightOf(main_.m_hWnd);

    if (marketShown && !marketWindowAbove_)
        bottom = placeMarketWindow(bottom + 1);

    if (controlPanel_)
        controlPanel_->Move(RECT{r.left, bottom, r.right, std::max(static_cast<int>(client.bottom) - hB, bottom)});
    if (panelB_)
        panelB_->Move(RECT{r.left, client.bottom - hB, r.right, client.bottom});

    scrollButtons_.Update();
    PlaceScrollButtons();

    if (freezeDrawing)
        ThawAndRedraw();
}

void ZShell::PlaceScrollButtons()
{
    const bool marketShown = market_.IsShown();
    ZGrid& upper = marketShown && marketWindowAbove_ ? market_ : main_;
    ZGrid& lower = marketShown && !marketWindowAbove_ ? market_ : main_;
    const int strip = CScrollToOrderButton::kHeight;
    const auto place = [](CScrollToOrderButton& button, RECT r) {
        if (button.IsWindow())
            button.MoveWindow(&r, TRUE);
    };
    if (upper.IsWindow()) {
        RECT r = RectIn(m_hWnd, upper.m_hWnd);
        r.bottom = r.top + strip;
        place(scrollButtons_.GetUpButton(), r);
    }
    if (lower.IsWindow()) {
        RECT r = RectIn(m_hWnd, lower.m_hWnd);
        r.top = r.bottom - strip;
        place(scrollButtons_.GetDownButton(), r);
    }
    if (marketShown && main_.IsWindow()) {
        RECT r = RectIn(m_hWnd, main_.m_hWnd);
        if (marketWindowAbove_)
            r.bottom = r.top + strip;
        else
            r.top = r.bottom - strip;
        place(scrollButtons_.GetGapButton(), r);
    }
}
