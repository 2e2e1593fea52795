// The shell's settings face: each setting stored in the view's settings value and pushed to the
// children that show it, the main ladder first. A setter that compares (ZViewSettingsStore::Apply)
// does nothing for an unchanged value.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "module/hub/CancelOrdersReport.h"
#include "module/hub/IZManager.h"
#include "shell/ZShell.h"

namespace {

// A column order the ladders can take: every entry a column type, none twice.
bool IsColumnOrder(const std::vector<int>& columns)
{
    // One flag for each column type, set as the loop meets it, so an order that names a type twice
    // fails at the second mention.
    std::vector<bool> seen(Z_COLUMN_TYPE_COUNT, false);
    for (int type : columns) {
        // The type test has to stand first: it keeps a number that is no column type from being
        // used as an index into the flags.
        if (!IsColumnType(type) || seen[static_cast<std::size_t>(type)])
            return false;
        seen[static_cast<std::size_t>(type)] = true;
    }
    // An empty list passes the loop without a check and is refused here, so a ladder is not handed
    // an order with no columns.
    return !columns.empty();
}

}  // namespace

void ZShell::SetColorScheme(const ZColorScheme& scheme)
{
    ForBothLadders([&](ZGrid& ladder) { ladder.SetColorTable(scheme); });
}

// The pointer leads to the main ladder's own font object, which GetFont returns by reference; the
// caller gets no copy and must not free it.
const LOGFONTW* ZShell::GetGridFont() { return &main_.GetFont(); }

void ZShell::SetMarketWindowEnabled(bool enabled)
{
    // Hiding is done directly, while showing is left to UpdateMarketWindow, which is given no
    // price here. Neither branch stores the choice in the settings.
    if (enabled)
        UpdateMarketWindow();
    else
        ShowMarketWindow(false, OM_NO_PRICE);
}

void ZShell::SetMarketFlowVisible(bool visible)
{
    settings_.Apply(&ZViewSettings::marketFlowVisible, visible, [&] {
        ForBothLadders([&](ZGrid& ladder) { ladder.SetMarketFlowVisible(visible); });
        // UpdateVolumeColumns ends with OnSettingsChanged, so this setter makes no such call of
        // its own, unlike SetDOMVisible.
        UpdateVolumeColumns();
    });
}

void ZShell::SetDOMVisible(bool visible)
{
    settings_.Apply(&ZViewSettings::domVisible, visible, [&] {
        ForBothLadders([&](ZGrid& ladder) { ladder.ShowColumn(eDOM, visible); });
        OnSettingsChanged();
    });
}

void ZShell::SetSellColumnFirst(bool sellFirst)
{
    ForBothLadders([](ZGrid& ladder) { ladder.UpdateOrderColumnsOrder(); });
    // The panels take the opposite sense: sellFirst true reaches them as SetBuySideFirst(false).
    // Either panel may be absent.
    for (IZTrelvoCtrlPanel* panel : {panelA_.get(), panelB_.get()})
        if (panel)
            panel->SetBuySideFirst(!sellFirst);
}

void ZShell::GetColumnsOrder(std::vector<int>& columns) { main_.GetColumnTypes(columns); }

void ZShell::SetColumnsOrder(const std::vector<int>& columns)
{
    // A bad order is dropped whole before either ladder sees it, so both keep the columns they
    // have and no layout is run.
    if (!IsColumnOrder(columns))
        return;
    ForBothLadders([&](ZGrid& ladder) { ladder.SetColumnTypes(columns); });
    RecalcLayout(kNoForceFit, kNoSplitterDrag, kNoChartSplitterDrag, kFreezeDrawing);
}

void ZShell::SetFontSet(const GridFontSet& fontSet)
{
    ForBothLadders([&](ZGrid& ladder) { ladder.SetFontRatios(fontSet.GetRatios()); });
    // A font set without a face name leaves the stored face as it was; the ratios above are
    // applied all the same.
    if (fontSet.GetBaseFont().lfFaceName[0] != L'\0')
        settings_.Set(&ZViewSettings::fontFace, fontSet.GetBaseFont().lfFaceName);
    // The fitter's limits are read back from the main ladder after it has taken the new ratios;
    // the market ladder has no say in them.
    fitter_.SetSizeRange(static_cast<unsigned int>(main_.GetMinFontSize()),
                         static_cast<unsigned int>(main_.GetMaxFontSize()));
    OnSettingsChanged();
}

void ZShell::SetFont(const LOGFONTW& font)
{
    ForBothLadders([&](ZGrid& ladder) { static_cast<IZWnd&>(ladder).SetFont(font); });
    ApplyFont(font, true);
    RequestLayout();
}

void ZShell::SetMarketWindowRowCount(unsigned int rows)
{
    // Zero rows are refused, and an unchanged count leaves early so that the market window is not
    // hidden and placed again for nothing.
    if (rows == 0 || rows == settings_.Get().marketWindowRows)
        return;
    // Hidden with its old row count, then placed again with the new one.
    ShowMarketWindow(false, OM_NO_PRICE);
    settings_.Set(&ZViewSettings::marketWindowRows, rows);
    UpdateMarketWindow();
}

void ZShell::SetWindowRect(const RECT* rect, bool force)
{
    if (!rect || !IsWindow())
        return;
    // Read before MoveWindow, because the size comparison further down needs the window as it was.
    RECT old{};
    GetWindowRect(&old);
    const RECT place = LayoutRect(*rect);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    MoveWindow(place.left, place.top, width, height, TRUE);
    // A change of size counts as forced: going from 300 by 500 to 300 by 520 lays the view out
    // even if the font fit reports nothing. A pure move at the same size does not.
    const bool forced = force || width != old.right - old.left || height != old.bottom - old.top;
    // With the layout suspended or locked the window has already moved, but the font is not fitted
    // and savedWidth_ keeps its old value.
    if (layoutBatch_.IsLayoutSuspended() || layoutLock_ > 0)
        return;
    // A width of 0 gives nothing to fit to, so the last non-zero width stands in for it, and the
    // line after keeps that width from being overwritten by 0.
    const bool fitted = FitFontToWidth(width != 0 ? width : savedWidth_);
    if (width != 0)
        savedWidth_ = width;
    if (!fitted && !forced)
        return;
    // The caller's own force goes on here, not the wider forced: a changed size is a reason to lay
    // out, but not to force the fit.
    RecalcLayout(force, kNoSplitterDrag, kNoChartSplitterDrag, kFreezeDrawing);
    UpdateMarketWindow();
}

void ZShell::SetRadialMenuMode(int mode)
{
    // Modes other than 1 and 2 are ignored, and a mode given while there is no menu is not
    // remembered for later.
    if ((mode == 1 || mode == 2) && radialMenu_)
        radialMenu_->SetMode(mode);
}

// Clamped as a 64-bit number before the narrowing, so the result is never negative and cannot
// wrap: 3000000000 gives 2147483647, and -5 gives 0.
int ZShell::GetQuantity() { return static_cast<int>(std::clamp<std::int64_t>(quantity_.GetQuantity(), 0, 2147483647)); }

bool ZShell::IsQuantityModified() { return tabRow_ && tabRow_->IsQuantityModified(); }

void ZShell::SetScaleCompressionRatio(const std::wstring& symbol, int ratio)
{
    if (ratio < 1)
        return;
    // Works on a copy of the symbol's whole setting and changes the ratio alone, so the on state
    // passes through UpdateScaleCompression as it was. SetScaleCompressionModeState does the
    // reverse.
    ScaleCompressionSetting setting = compression_.GetScale(symbol);
    setting.ratio = ratio;
    UpdateScaleCompression(symbol, setting);
}

int ZShell::GetScaleCompressionRatio(const std::wstring& symbol)
{
    // While a chart window is shown the ratio reads as 1 whatever is stored, so the answer may
    // differ from the ratio last set.
    return IsChartWindowShown() ? 1 : compression_.GetScale(symbol).ratio;
}

void ZShell::SetScaleCompressionModeState(const std::wstring& symbol, bool enabled)
{
    ScaleCompressionSetting setting = compression_.GetScale(symbol);
    setting.on = enabled;
    UpdateScaleCompression(symbol, setting);
}

bool ZShell::GetScaleCompressionModeState(const std::wstring& symbol) { return compression_.GetScale(symbol).on; }

void ZShell::SetDomCompressionMode(const std::wstring& symbol, const CDomCompressionMode& mode)
{
    UpdateDomCompression(symbol, mode);
}

const CDomCompressionMode& ZShell::GetDomCompressionMode(const std::wstring& symbol)
{
    return compression_.GetDom(symbol);
}

void ZShell::UpdateFixedRowOffset(int)
{
    // The market's row in the middle of the market window; a window of no rows has none above it.
    const unsigned int rows = settings_.Get().marketWindowRows;
    // Five rows give (5 - 1) / 2 = 2 and four rows give 1, the upper of the two middle rows. The
    // count is unsigned, so without the test for 0 the subtraction would wrap to a huge number.
    const int offset = rows == 0 ? 0 : static_cast<int>((rows - 1) / 2);
    ForBothLadders([&](ZGrid& ladder) { ladder.SetFixedRowOffset(offset); });
}

void ZShell::SetManualFillsEnabled(bool enabled)
{
    if (IZControl* row = SpecialPropertiesRow())
        row->SetManualFillsEnabled(enabled);
    OnSettingsChanged();
}

void ZShell::SetSplitMarketEnabled(bool enabled)
{
    // Stored before the row refreshes its button, and stored even when there is no such row.
    settings_.Set(&ZViewSettings::splitMarket, enabled);
    if (IZControl* row = SpecialPropertiesRow())
        row->RefreshDomCompressionButton();
    OnSettingsChanged();
}

void ZShell::SetFastClickMode(int mode)
{
    // What is stored is the preference; the mode in force is worked out from it next, and the
    // click order types are refreshed last. All three steps run for an unchanged mode too.
    settings_.Set(&ZViewSettings::fastClickPreference, mode);
    UpdateEffectiveFastClickMode();
    RefreshClickOrderTypes();
}

void ZShell::SetDynamicMode(bool dynamic)
{
    settings_.Apply(&ZViewSettings::dynamicPreference, dynamic, [&] {
        UpdateEffectiveDynamicMode();
        ApplyBaseGridMode();
    });
}

void ZShell::ShowChartWindow(int mode, int)
{
    // No chart window is ever made, so the chart mode is all that remains of the call.
    if (mode == 0)
        return;
    // A mode of 0 has already returned, so the last non-zero mode stays stored.
    settings_.Set(&ZViewSettings::chartMode, mode);
}

void ZShell::OpenSymbolEditor()
{
    if (main_.GetSymbolEditor() && !main_.IsSymbolEditorOpen())
        main_.OpenSymbolEditor();
}

bool ZShell::ProcessKeyDown(int key)
{
    // The handler takes the key by pointer, so it gets a local copy; whatever it writes there is
    // dropped, and the caller is told false in every case.
    short code = static_cast<short>(key);
    main_.OnKeyDownText(&code, 0);
    return false;
}

void ZShell::ProcessKeyUp(int key)
{
    short code = static_cast<short>(key);
    main_.OnFlexKeyUp(&code, 0);
}

void ZShell::SetPositionInfoVisible(int visible)
{
    if (positionRow_)
        positionRow_->Show(visible != 0);
    // Kept even without a position row, so the choice is not lost when there is nothing to show
    // yet.
    settings_.Set(&ZViewSettings::positionVisible, visible != 0);
    RequestLayout();
}

void ZShell::SetOTEDisplayMode(int mode)
{
    if (positionRow_)
        positionRow_->SetOTEDisplayMode(mode);
}

int ZShell::GetOTEDisplayMode() { return positionRow_ ? positionRow_->GetOTEDisplayMode() : 0; }

void ZShell::SetDisplayTradeVolumeMode(int mode)
{
    settings_.Apply(&ZViewSettings::displayTradeVolume, mode, [&] {
        ForBothLadders(
            [&](ZGrid& ladder) { ladder.SetDisplayTradeVolumeMode(static_cast<eZDisplayTradeVolumeMode>(mode)); });
        // This reads the mode back from the settings instead of taking it as an argument, so it
        // relies on the new mode being stored by now.
        UpdateVolumeColumns();
    });
}

void ZShell::SetBestPriceBlinking(bool blinking) { main_.SetHighlightLastTrade(blinking); }

void ZShell::SetVolumeForLastTradeDisplayMode(int mode)
{
    settings_.Apply(&ZViewSettings::volumeForLastTrade, mode, [&] {
        ForBothLadders([&](ZGrid& ladder) {
            ladder.SetVolumeForLastTradeDisplayMode(static_cast<eZVolumeForLastTradeDisplayMode>(mode));
        });
    });
}

void ZShell::SetWatermarksMode(int mode)
{
    settings_.Apply(&ZViewSettings::watermarks, mode, [&] {
        ForBothLadders([&](ZGrid& ladder) { ladder.SetWatermarksMode(static_cast<eZGridWatermarksMode>(mode)); });
    });
}

void ZShell::SetPanelRowVisible(int row, bool visible)
{
    // Rows 0 and 3 belong to panelA_, rows 1 and 2 to panelB_. For another number the panel stays
    // null and only OnSettingsChanged below runs.
    IZTrelvoCtrlPanel* panel = row == 0 || row == 3 ? panelA_.get() : row == 1 || row == 2 ? panelB_.get() : nullptr;
    if (panel && visible) {
        static constexpr int kBefore[] = {4, 2, 4, 0};
        // The lookup stays in range because panel is null for a row outside 0 to 3. Row 1 is added
        // with 2 and row 3 with 0, each the other row of its own panel.
        panel->AddRow(row, this, kBefore[row], true);
        // A row just added has missed earlier pushes, so the side order, the quantity and the
        // colors are given to the panel again.
        if (row != 3) {
            panel->SetBuySideFirst(main_.IsBuyColumnFirst());
            panel->SetQuantity(GetQuantity(), quantity_.GetText());
            panel->SetColors(panelColors_);
        }
        // The last cancel report is fetched and replayed through the usual handler, so that row 1
        // does not wait for the next one.
        if (row == 1 && router_) {
            CancelOrdersReport report{};
            router_->GetLastCancelReport(report);
            OnCancelOrdersReport(report);
        }
        // Must follow AddRow: SetQuantityButtons leaves the panel alone while it has no row 2.
        if (row == 2)
            SetQuantityButtons(settings_.Get().quantityButtons);
    } else if (panel) {
        panel->RemoveRow(row);
    }
    OnSettingsChanged();
}

void ZShell::SetQuantityButtons(const std::vector<std::int32_t>& quantities)
{
    // Stored before the test for the row, so quantities set while row 2 is hidden are there when
    // SetPanelRowVisible adds it.
    settings_.Set(&ZViewSettings::quantityButtons, quantities);
    if (!panelB_ || !panelB_->GetRow(2))
        return;
    panelB_->SetQuantities(quantities);
    RequestLayout();
}

void ZShell::SetGradient(bool gradient) { main_.SetFlatButtons(!gradient); }

void ZShell::SetTotalVolumeEnabled(bool enabled)
{
    if (tabRow_)
        tabRow_->EnableTotalVolumeField(enabled);
    RecalcLayout(kForceFit, kNoSplitterDrag, kNoChartSplitterDrag, kFreezeDrawing);
    UpdateMarketWindow();
}

void ZShell::SelectPriceRow(double price)
{
    const PriceScale* scale = main_.GetPriceScale();
    // NaN needs its own test, since a comparison with it is false and it would slip past the one
    // for no price.
    if (!scale || !scale->GetSource() || !scale->IsUsable() || std::isnan(price) ||
        std::fabs(price - orderlog::kNoPrice) < 1.1920928955078125e-7)
        return;
    // A price off the scale has no row to move to.
    const ScalePoint target = scale->PointOfPrice(price);
    if (!target.IsValid())
        return;
    UpdateBrowseMode();
    double current = main_.GetCurrentRowPrice();
    // Without a current row there is nothing to measure from, so the price cell of row 0 is
    // selected as a starting point.
    if (current == orderlog::kNoPrice) {
        main_.SelectCell(0, main_.GetColumnIndex(ePrice));
        current = main_.GetCurrentRowPrice();
    }
    // The price is read again after each move, since a move may end short of the target; three
    // tries bound the loop if the row is never reached.
    for (int moves = 0; moves < 3; ++moves) {
        if (current == orderlog::kNoPrice || std::fabs(current - target.price) < 1.1920928955078125e-7)
            break;
        const ScalePoint from = scale->PointOfPrice(current);
        if (!from.IsValid())
            break;
        // Two scale indexes can lie further apart than an int counts: the move goes as far as one can.
        const std::int64_t distance = std::int64_t{from.index} - target.index;
        // From index 120 to target 100 the move is +20, and from 80 it is -20. The lower limit is
        // -INT_MAX, not INT_MIN, so the number can still be negated.
        main_.MoveCurrentRow(static_cast<int>(std::clamp<std::int64_t>(distance, -INT_MAX, INT_MAX)));
        current = main_.GetCurrentRowPrice();
    }
}

void ZShell::SetInsideMarketButtonsVisible(bool visible)
{
    if (panelA_) {
        // Row 0 has to exist before its buttons can be shown. Hiding leaves the row in place,
        // because SetBuySellButtonsVisible puts its buttons on the same row.
        if (visible)
            SetPanelRowVisible(0, true);
        panelA_->ShowInsideMarketButtons(visible);
    }
    OnSettingsChanged();
}

void ZShell::SetBuySellButtonsVisible(bool visible)
{
    if (panelA_) {
        if (visible)
            SetPanelRowVisible(0, true);
        panelA_->ShowMarketButtons(visible);
    }
    OnSettingsChanged();
}

void ZShell::SetOptionModelButtonVisible(bool visible)
{
    for (IZTrelvoCtrlPanel* panel : {panelA_.get(), panelB_.get()})
        if (panel)
            panel->ShowOptionModelButton(visible);
    OnSettingsChanged();
}

void ZShell::SetGreeksVisible(bool visible)
{
    settings_.Apply(&ZViewSettings::greeksVisible, visible, [&] {
        ForBothLadders([&](ZGrid& ladder) { ladder.ShowColumn(eLastType, visible); });
        for (IZTrelvoCtrlPanel* panel : {panelA_.get(), panelB_.get()})
            if (panel)
                panel->ShowGreekSelection(visible);
        OnSettingsChanged();
    });
}

void ZShell::SetUnderlyingPriceVisible(bool visible)
{
    if (tabRow_)
        tabRow_->ShowUnderlyingPrice(visible);
}

void ZShell::SetMarketMovementIndicationVisible(bool visible)
{
    ForBothLadders([&](ZGrid& ladder) { ladder.SetMarketMovementIndicationVisible(visible); });
}

int ZShell::SetTradingOption(int option, int value)
{
    // Option 2 is the one handled here: it is stored as on for a non-zero value and answers 0.
    // Another option changes nothing and answers 1.
    if (option != 2)
        return 1;
    settings_.Set(&ZViewSettings::sweep, value != 0);
    return 0;
}

void ZShell::SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                     bool cancelGlobal)
{
    if (panelB_)
        panelB_->SetCancelButtonsVisible(liquidate, cancelBuys, cancelSells, cancelAll, cancelGlobal);
    OnSettingsChanged();
}

void ZShell::SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy)
{
    settings_.Set(&ZViewSettings::durationFillPolicy, policy);
    if (IZControl* row = SpecialPropertiesRow())
        row->SetOrderDurationFillPolicy(policy);
}

void ZShell::EnableIcebergs(bool enable)
{
    if (IZControl* row = SpecialPropertiesRow())
        row->EnableIcebergs(enable);
}

void ZShell::OnDefaultStopActionChanged(eZStopAction action)
{
    settings_.Apply(&ZViewSettings::defaultStopAction, action, [&] {
        ForBothLadders([&](ZGrid& ladder) { ladder.SetDefaultStopAction(action); });
        if (IZControl* row = SpecialPropertiesRow())
            row->SetStopAction(action);
    });
}

void ZShell::UpdateVolumeColumns()
{
    // The display mode alone decides the column: 0 hides it, another value shows it. The market
    // flow setter comes through here too, but its flag plays no part.
    ForBothLadders([&](ZGrid& ladder) { ladder.ShowColumn(eVolume, settings_.Get().displayTradeVolume != 0); });
    OnSettingsChanged();
}
