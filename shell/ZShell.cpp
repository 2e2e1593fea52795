// The shell's object and window: construction, the dialog with its ladders and parts, the messages of
// its window, and destruction.
#include "shell/ZShell.h"

#include <cmath>

#include "platform/com/com_error.h"

#include "module/site/DornSiteService.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "resources/library/Fonts.h"
#include "shell/ZShellGuard.h"

namespace {

// Adds the two clip bits, so that the window does not paint over its siblings or children. The
// style is written only when at least one of them is missing.
void AddClipStyles(HWND window)
{
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if ((style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) != (WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
        SetWindowLongW(window, GWL_STYLE, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

}  // namespace

ZShell::ZShell(ITRIProvidersManager* providers, const ZColorScheme& colours, IZShellHolder* holder, IZShellParts* parts)
    : ZOrderActionLogFormatter(L"ZShell"), studies_(std::make_unique<CStudySubscription>(providers)),
      main_(colours, eMarketMode), market_(colours, eMarketMode), settings_(::GetShellFontFace()),
      // A typed quantity that ends by itself (the parser's timer) takes the keyboard's road.
      quantity_(4, 1, [this](const tools::CQuantityParser&) { ApplyTypedQuantity(quantity_); }),
      modifyQuantity_(4, 1, [this](const tools::CQuantityParser&) { ApplyTypedQuantity(modifyQuantity_); }),
      holder_(holder)
{
    studies_->Subscribe();
    parts_ = parts;
    // The parts are made in the body because their callbacks and controlAdapter_ rely on members
    // declared after these pointers, which exist by now. Without a factory the pointers stay null,
    // and InitDialog skips them.
    if (parts) {
        tabRow_ = parts->CreateTabRow();
        positionRow_ = parts->CreatePositionRow(3, &controlAdapter_, true);
        panelA_ = parts->CreateCtrlPanel(MakePanelCallbacks());
        panelB_ = parts->CreateCtrlPanel(MakePanelCallbacks());
        radialMenu_ = parts->CreateRadialMenu([this](const PlaceOrderInfo& info) { PlaceOrder(info); });
    }
    controlPanel_ = std::make_unique<ZControlPanel>(this, true);
    if (panelA_) {
        panelA_->SetParent(this);
        panelA_->SetDatamodule(&document_);
    }
    if (positionRow_)
        positionRow_->SetDatamodule(&document_);
    RecreateDefaultGuiFont();
}

ZShell::~ZShell()
{
    // A hub that outlives the shell must not reach it or the rows it owns.
    UnsubscribeFromHub();
    // All three parts are destroyed before the first is released, so each object still exists
    // while the others take their windows down.
    for (IZControl* part : {static_cast<IZControl*>(panelA_.get()), static_cast<IZControl*>(panelB_.get()),
                            static_cast<IZControl*>(controlPanel_.get())})
        if (part)
            part->Destroy();
    panelA_.reset();
    panelB_.reset();
    controlPanel_.reset();
    // wnd_ only borrows the shell's handle, so it lets go before the window is destroyed below.
    wnd_.Detach();
    site_ = nullptr;
    // A window that is still there goes now, while the ladders and other members its messages use
    // are alive; they are destructed only after this body. The site is already null, so a late
    // message cannot call the host.
    if (IsWindow())
        DestroyWindow();
}

// Builds a fresh set of callbacks for each panel. They hold a bare pointer to the shell, so a
// panel must not call them once the shell is gone; the destructor releases both panels first.
ZTrelvoCtrlPanelCallbacks ZShell::MakePanelCallbacks()
{
    ZTrelvoCtrlPanelCallbacks c;
    c.changeDurationFillPolicy = [this](const ZDurationFillPolicyType& choice) { ChangeDurationFillPolicy(choice); };
    c.changeDefaultStopAction = [this](eZStopAction action) { ChangeDefaultStopAction(action); };
    c.changeOrderSpecPropPanelShowMode = [this](bool minimize) { ChangeOrderSpecPropPanelShowMode(minimize); };
    c.setManualFillMode = [this](bool on) { ChangeManualFillMode(on); };
    c.executeChainCommand = [this](ZChainCommand command) { return ExecuteChainCommand(command); };
    c.setScaleCompression = [this](bool on) { SetScaleCompression(on); };
    c.getScaleCompressionRatio = [this] { return GetCurrentScaleCompressionRatio(); };
    c.getScaleCompressionModeState = [this] { return GetCurrentScaleCompressionModeState(); };
    // IsChartWindowShown answers false in this class, so a panel reads the chart window as closed.
    c.isChartWindowClosed = [this] { return !IsChartWindowShown(); };
    c.setDomCompression = [this](bool compress) { SetDomCompression(compress); };
    c.getDomCompressionMode = [this] { return GetCurrentDomCompressionMode(); };
    c.isSplitMarketEnabled = [this] { return IsSplitMarketEnabled(); };
    c.changeGreekType = [this](EGreekType greek) { ChangeGreekType(greek); };
    c.selectOptionModel = [this](HWND parent) { SelectOptionModel(parent); };
    return c;
}

// The qualified name reaches the base template's Create; the bare name would call this override
// again. InitDialog runs inside this call, through WM_INITDIALOG.
HWND ZShell::Create(HWND parent) { return CAxDialogImpl<ZShell, CWindow>::Create(parent); }

bool ZShell::CreateLadder(ZGrid& ladder)
{
    // Drawing stays off while the ladder is set up. The failure path does not turn it on again
    // because the window is destroyed there.
    SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    for (const ZGridColumn& column : TradingViewColumns())
        ladder.AddColumn(column);
    static_cast<ZDatamoduleUser<ZDatamodule>&>(ladder).Attach(&document_);
    if (!ladder.Create(m_hWnd)) {
        DestroyWindow();
        return false;
    }
    // Both ladders start hidden and without batch refresh; InitDialog turns the two on for the
    // main ladder.
    ladder.SetBatchRefresh(false);
    ladder.Show(false);
    // Applies the visibility stored so far, so settings made before the window existed take effect
    // here. The volume column shows for any mode other than 0.
    ladder.ShowColumn(eVolume, settings_.Get().displayTradeVolume != 0);
    ladder.ShowColumn(eDOM, settings_.Get().domVisible);
    ladder.ShowColumn(eDOMBar, domBarVisible_);
    ladder.ShowColumn(eCumDOM, cumDomVisible_);
    ladder.ShowColumn(eCumDOMBar, cumDomBarVisible_);
    ladder.ShowColumn(eAvgPrice, avgPriceVisible_);
    ladder.ShowColumn(eLastType, settings_.Get().greeksVisible);
    SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    return true;
}

LRESULT ZShell::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    // A _com_error from a grid ends here with FALSE, the same answer as a failed InitDialog.
    return Guarded([this] { return static_cast<LRESULT>(InitDialog() ? TRUE : FALSE); }, FALSE);
}

bool ZShell::InitDialog()
{
    // A failed main ladder has already destroyed the shell window, so the market ladder is then
    // not tried.
    if (!CreateLadder(main_) || !CreateLadder(market_))
        return false;

    main_.InstallFlexInterceptors();
    AddClipStyles(main_.m_hWnd);
    main_.Show(true);
    main_.SetBatchRefresh(true);
    // Stays empty when the template has no placeholder; the layout pass at the end places the
    // ladder in any case.
    RECT place{};
    if (const HWND placeholder = GetDlgItem(kMainLadderPlace)) {
        ::GetWindowRect(placeholder, &place);
        ScreenToClient(&place);
    }
    const int quantity = GetQuantity();
    const std::wstring text = quantity_.GetText();
    main_.MoveTo(place, true);
    main_.SetQuantity(quantity, text);
    main_.SetDefaultStopAction(settings_.Get().defaultStopAction);

    AddClipStyles(market_.m_hWnd);
    market_.SetQuantity(quantity, text);
    market_.SetDefaultStopAction(settings_.Get().defaultStopAction);

    RECT client{};
    GetClientRect(&client);
    const LOGFONTW ladderFont = main_.GetFont();
    // The running top edge of the rows. With a tab row 20 high and a position row 18 high, they
    // take 0 to 20 and 20 to 38, and panel A starts at 38. These places are provisional until
    // RecalcLayout.
    int top = 0;
    if (tabRow_) {
        const int height = tabRow_->GetPreferredSize(&ladderFont).cy;
        tabRow_->Create(1, m_hWnd, RECT{0, top, client.right, top + height});
        tabRow_->SetTabStyle(true);
        tabRow_->SetMenuCommand(std::make_unique<ZCommand>(this, 24, static_cast<int>(0x80000000u)));
        tabRow_->SetColors(panelColors_);
        top += height;
    }
    if (const HWND button = GetDlgItem(kModifierButton)) {
        // The shell's handle is set before subclassing, since messages can reach modifierButton_
        // from then on.
        modifierButton_.SetShell(m_hWnd);
        modifierButton_.SubclassWindow(button);
        modifierButton_.Refresh();
    }

    LOGFONTW panelFont{};
    // The position row and the panels are measured with this bold font, the tab row with the
    // ladder's own.
    GetBoldShellFont(panelFont, ladderFont);
    if (positionRow_) {
        // The size limits and font parameters come before the measuring below, so the row has them
        // when it is asked for its height.
        positionRow_->SetFontSizeLimits(static_cast<unsigned int>(main_.GetMinFontSize()),
                                        static_cast<unsigned int>(main_.GetMaxFontSize()));
        positionRow_->SetFontParams(ZPositionFontParams{65, 7, 23});
        const int height = positionRow_->GetPreferredSize(&panelFont).cy;
        positionRow_->Create(0, m_hWnd, RECT{0, top, client.right, top + height});
        positionRow_->Show(settings_.Get().positionVisible);
        positionRow_->SetColors(panelColors_);
        top += height;
    }
    // Both splitters start inactive, one pixel high at the same place, and do not move the running
    // top.
    for (ZSplitter* splitter : {&splitter1_, &splitter2_}) {
        splitter->SetActive(false);
        splitter->Create(1, m_hWnd, RECT{0, top, client.right, top + 1});
        splitter->SetColors(panelColors_);
    }
    const int quantityNow = GetQuantity();
    for (IZTrelvoCtrlPanel* panel : {panelA_.get(), panelB_.get()}) {
        if (!panel)
            continue;
        const int height = panel->GetPreferredSize(&panelFont).cy;
        panel->Create(1, m_hWnd, RECT{0, top, client.right, top + height});
        panel->SetBuySideFirst(main_.IsBuyColumnFirst());
        panel->SetQuantity(quantityNow, text);
        panel->SetColors(panelColors_);
        // Row 3 is the one SpecialPropertiesRow later asks panel A for.
        if (panel == panelA_.get())
            panel->AddRow(3, this, 4, true);
        top += height;
        // The control panel starts with no height at panel A's lower edge, so panel B begins at
        // the same top.
        if (panel == panelA_.get() && controlPanel_) {
            controlPanel_->Create(1, m_hWnd, RECT{0, top, client.right, top});
            controlPanel_->SetColors(panelColors_);
        }
    }

    // A part that the factory did not make is registered as null.
    fitter_.RegisterControl(eTabRowCtrl, tabRow_.get());
    fitter_.RegisterControl(eEntryPanelCtrl, panelA_.get());
    fitter_.RegisterControl(eLadderCtrl, &main_);
    fitter_.RegisterControl(eCancelPanelCtrl, panelB_.get());
    fitter_.RegisterControl(eSplitter1Ctrl, &splitter1_);
    fitter_.RegisterControl(eSplitter2Ctrl, &splitter2_);
    fitter_.Init(ladderFont, m_hWnd, static_cast<unsigned int>(main_.GetMinFontSize()),
                 static_cast<unsigned int>(main_.GetMaxFontSize()), this);
    // Paired with the Detach in the destructor.
    wnd_.Attach(m_hWnd);
    if (!scrollButtons_.CreateButtons(m_hWnd)) {
        DestroyWindow();
        return false;
    }
    // Comes last because it places every child made above, replacing their provisional rectangles.
    RecalcLayout(kForceFit, kNoSplitterDrag, kNoChartSplitterDrag, kFreezeDrawing);
    return true;
}

LRESULT ZShell::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
{
    // Passes the focus on to the main ladder; before that ladder has a window, FocusMainGrid does
    // nothing.
    return Guarded([this] {
        FocusMainGrid(true);
        return LRESULT{0};
    });
}

LRESULT ZShell::OnKeyMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    return Guarded([&] {
        // The key goes on unchanged and synchronously, and the grid's own answer is dropped.
        SendMessageW(main_.GetFlexWindow(), message, wParam, lParam);
        return LRESULT{0};
    });
}

LRESULT ZShell::OnLiquidateMenuPopup(UINT, WPARAM, LPARAM, BOOL& handled)
{
    handled = TRUE;
    // The site is null until SetSiteService is called, and the message then does nothing.
    if (site_)
        site_->LiquidateMenuPopup();
    return 0;
}

LRESULT ZShell::OnSetQuantityToPosition(UINT, WPARAM, LPARAM, BOOL& handled)
{
    handled = TRUE;
    if (!positionRow_)
        return 0;
    const AccountPositionDetails position = positionRow_->GetAccountPositionDetails();
    // NaN needs its own test: it compares unequal to 0 and is not less than 1, so it would pass
    // both checks and reach the quantity.
    if (position.state != 2 || position.quantity == 0.0 || std::isnan(position.quantity))
        return 0;
    // A position below one lot leaves the quantity; a huge one becomes the largest quantity.
    const double lots = std::trunc(std::fabs(position.quantity));
    // A position of -3.7 gives 3 lots, while 0.4 gives 0 and ends here.
    if (lots < 1.0)
        return 0;
    // The lots stay a double, so a position beyond the int range is not cast here.
    Guarded([&] { return static_cast<LRESULT>(SetQuantityValue(lots, true)); });
    return 0;
}

LRESULT ZShell::OnEraseBkgnd(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    const HDC dc = reinterpret_cast<HDC>(wParam);
    RECT clip{};
    GetClipBox(dc, &clip);
    const COLORREF previous = SetBkColor(dc, panelColors_[ZPanelColors::kBackground]);
    // With no text, the opaque option just fills the clip box with the background colour, and no
    // brush is needed. The previous colour goes back because the DC belongs to the sender.
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &clip, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
    if (main_.IsWindow() && market_.IsWindow() && market_.IsShown()) {
        RECT ladder{};
        main_.GetWindowRect(&ladder);
        ScreenToClient(&ladder);
        // The line lies just outside the main ladder, on the side facing the market window. For a
        // ladder from 200 to 500 that is 199 when the market window is above, else 500, since a
        // rectangle's bottom is exclusive.
        const int y = marketWindowAbove_ ? ladder.top - 1 : ladder.bottom;
        const HPEN pen = CreatePen(PS_SOLID, 0, panelColors_[26]);
        const HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, ladder.left, y, nullptr);
        LineTo(dc, ladder.right, y);
        // The pen must leave the DC before it is deleted, as GDI does not delete a selected pen.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    // Nonzero tells Windows that the background has been erased.
    return 1;
}

void ZShell::FocusMainGrid(bool focus)
{
    // False does not take the focus away; it leaves focus and tips as they are.
    if (!focus || !main_.IsWindow())
        return;
    ::SetFocus(main_.m_hWnd);
    tips_.HideDomTips();
}

void ZShell::ReturnFocus()
{
    // Unlike FocusMainGrid, this asks the holder first and leaves the tips alone; without a holder
    // the focus stays where it is.
    if (holder_ && holder_->IsSetFocusAllowed() && main_.IsWindow())
        ::SetFocus(main_.m_hWnd);
}

IZControl* ZShell::SpecialPropertiesRow() const { return panelA_ ? panelA_->GetRow(3) : nullptr; }
