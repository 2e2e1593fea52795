/*
 * Runs a row of trading controls, some of which can be lent to a popup. FeedDisplayOrder hands
 * sizes and visibility to the display order, which computes the places; TakeEntries copies them
 * into the children and ApplyLayout puts them on screen. A change in a child goes through its
 * handler to the panel's callback and then to TouchProperty, which may rearrange the row.
 * Manual-fill mode, a running chain and the contract type meet in UpdateEnabledStates, which
 * decides what can be used.
 */
#include "panel/ZOrderSpecialPropertiesControlRow.h"

#include "controls/ZButton.h"
#include "controls/ZSplitterRow.h"
#include "grid/CGreekSelectionCombo.h"
#include "panel/CExtensionButton.h"
#include "panel/COptionModelButton.h"
#include "panel/COrderDurationFillPolicyCombo.h"
#include "panel/CStopActionCombo.h"
#include "panel/ZChainButton.h"
#include "panel/ZHandButton.h"
#include "panel/ZPopupPanel.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "shell/controls/CDomCompressionButton.h"
#include "shell/controls/CScaleCompressionButton.h"

namespace {

// The combos' and the option-model button's font: 65 percent of the row font, 8 to 23 points.
constexpr FontScale kControlFontScale{65, 8, 23};
// The extension button's slot is its preferred width less this.
constexpr int kExtensionWidthReduction = 12;
constexpr int kNormalWeight = 400;

const COrderDurationFillPolicyCombo::ItemSet& DefaultExcludedDurations()
{
    static const COrderDurationFillPolicyCombo::ItemSet items{ZDurationFillPolicyType::FromDuration(eDurationDate),
                                                              ZDurationFillPolicyType::DayAllOrNone()};
    return items;
}

// Calls the callback when it is set; the answer is fallback otherwise.
template <class R, class... Args, class... CallArgs>
R CallOr(const std::function<R(Args...)>& callback, R fallback, CallArgs&&... args)
{
    // Lets the panel leave a callback unset: without executeChainCommand the answer is false,
    // which the chain button takes as a refused start.
    return callback ? callback(std::forward<CallArgs>(args)...) : fallback;
}

template <class... Args, class... CallArgs>
void CallIfSet(const std::function<void(Args...)>& callback, CallArgs&&... args)
{
    if (callback)
        callback(std::forward<CallArgs>(args)...);
}

}  // namespace

ZOrderSpecialPropertiesControlRow::ZOrderSpecialPropertiesControlRow(
    const ZTrelvoCtrlPanelCallbacks& panelCallbacks, std::function<std::wstring()> optionModelAbbreviation)
    : scaleButton(std::make_shared<CScaleCompressionButton>([this](bool on) { OnScaleCompressionToggled(on); })),
      domButton(std::make_shared<CDomCompressionButton>([this](bool more) { OnDomCompressionToggled(more); })),
      handButton(std::make_shared<ZHandButton>([this](bool checked) { OnHandButtonToggled(checked); })),
      extensionButton(std::make_shared<CExtensionButton>([this](bool checked) { OnExtensionButton(checked); })),
      optionModelButton(std::make_shared<COptionModelButton>(
          [this](HWND parentWindow) { OnSelectOptionModel(parentWindow); }, std::move(optionModelAbbreviation))),
      greekCombo(std::make_shared<CGreekSelectionCombo>([this](EGreekType type) { OnGreekTypeChanged(type); })),
      durationCombo(std::make_shared<COrderDurationFillPolicyCombo>(
          [this](const ZDurationFillPolicyType& value, bool enabled) { OnDurationFillPolicyChanged(value, enabled); },
          ZDurationFillPolicyType::Day())),
      stopActionCombo(std::make_shared<CStopActionCombo>([this](eZStopAction action) { OnStopActionChanged(action); },
                                                         Z_STOP_ACTION)),
      chainButton(std::make_shared<ZChainButton>([this](ZChainCommand command) { return OnChainCommand(command); })),
      splitterRow(std::make_shared<ZSplitterRow>([this](bool expanded) { OnPanelExpandToggled(expanded); })),
      callbacks(panelCallbacks), popup(std::make_unique<ZPopupPanel>([this] { OnPopupPanelClosed(); }))
{
    // The order of these calls must match the property ids, because children is indexed with
    // kDuration, kExtension and the ids of the display order.
    AddChild(optionModelButton, kOtherChildId);
    AddChild(greekCombo, kGreekComboId);
    AddChild(durationCombo, kDurationComboId);
    AddChild(stopActionCombo, kStopActionComboId);
    AddChild(handButton, kOtherChildId);
    AddChild(chainButton, kOtherChildId);
    AddChild(scaleButton, kOtherChildId);
    AddChild(domButton, kOtherChildId);
    AddChild(extensionButton, kOtherChildId);
    AddChild(splitterRow, kOtherChildId);

    greekCombo->SetFontScale(kControlFontScale);
    stopActionCombo->SetFontScale(kControlFontScale);
    durationCombo->SetFontScale(kControlFontScale);
    optionModelButton->SetFontScale(kControlFontScale);

    // The arrow shows the row expanded from the start.
    splitterRow->SetState(0);
    // These two stay hidden, and take no room, until SetPropertyVisible shows them.
    optionModelButton->SetHidden(true);
    greekCombo->SetHidden(true);
    durationCombo->SetExcludedItems(DefaultExcludedDurations());
}

ZOrderSpecialPropertiesControlRow::~ZOrderSpecialPropertiesControlRow()
{
    // The popup's window may report its closing while it goes; the row no longer listens then.
    popupOpen = false;
    // Moving the popup out leaves the member null while the window goes, so a late
    // OnPopupPanelClosed or OnExtensionButton returns at its first test.
    const std::unique_ptr<ZPopupPanel> closing = std::move(popup);
}

void ZOrderSpecialPropertiesControlRow::AddChild(const std::shared_ptr<IZControl>& child, UINT childId)
{
    children.emplace_back(child, childId);
}

// ---- Properties and layout ----

void ZOrderSpecialPropertiesControlRow::SetPropertyVisible(int property, bool visible)
{
    if (property != kOptionModel && property != kGreeks)
        return;
    // The hidden flag changes before the feed, since FeedDisplayOrder reads it to decide whether
    // the child takes room.
    children[static_cast<std::size_t>(property)].control->SetHidden(!visible);
    FeedDisplayOrder();
    order.SetPropertyVisible(property, visible);
    TakeEntries();
    ApplyLayout();
}

int ZOrderSpecialPropertiesControlRow::LineHeight(const LOGFONTW* measureFont) const
{
    // The duration combo sets the line height for the whole row and for the popup's rows.
    return durationCombo->GetPreferredSize(measureFont).cy;
}

SIZE ZOrderSpecialPropertiesControlRow::GetPreferredSize(const LOGFONTW* measureFont)
{
    const SIZE splitter = splitterRow->GetPreferredSize(measureFont);
    if (IsCollapsed())
        return splitter;
    // The width does not count the other children. With an extension button preferring a height of
    // 20, a line of 22 and a splitter of 6, the row asks for 30 by 30.
    return SIZE{extensionButton->GetPreferredSize(measureFont).cy + 10, LineHeight(measureFont) + 2 + splitter.cy};
}

void ZOrderSpecialPropertiesControlRow::SetFont(const LOGFONTW& newFont)
{
    LOGFONTW normal = newFont;
    // A bold row font is brought back to normal weight for the children and the popup alike; face
    // and size stay.
    normal.lfWeight = kNormalWeight;
    ZWindowlessComplexControl::SetFont(normal);
    popup->SetFont(normal);
}

void ZOrderSpecialPropertiesControlRow::SetState(int value)
{
    state = value;
    splitterRow->SetState(IsCollapsed() ? 1 : 0);
}

void ZOrderSpecialPropertiesControlRow::FeedDisplayOrder()
{
    ZSpecialPropertiesDisplayOrder::Input input;
    input.rowRect = rect;
    input.collapsed = IsCollapsed();
    // These are the stored preferred sizes, not fresh measurements, so UpdateChildSizes has to run
    // first when a caption, an item list or the font has changed.
    const int h = children[kDuration].preferred.cy;
    input.lineHeight = h;
    // A preferred width of 30 gives a slot of 18.
    input.extensionWidth = children[kExtension].preferred.cx - kExtensionWidthReduction;
    for (int id = 0; id < ZSpecialPropertiesDisplayOrder::kPropertyCount; ++id) {
        const ChildEntry& entry = children[static_cast<std::size_t>(id)];
        // A control that is not hidden still takes no room when its own condition fails: manual
        // fills for the hand, and the shown flags for the two compression buttons.
        bool takesRoom = !entry.control->IsHidden();
        if (id == kHand)
            takesRoom = takesRoom && manualFillsEnabled;
        else if (id == kScaleCompression)
            takesRoom = takesRoom && scaleButtonShown;
        else if (id == kDomCompression)
            takesRoom = takesRoom && domButtonShown;
        input.takesRoom[static_cast<std::size_t>(id)] = takesRoom;
        // Combos keep their preferred size; the buttons are scaled to the line height.
        const bool combo = id == kGreeks || id == kDuration || id == kStopAction;
        input.sizes[static_cast<std::size_t>(id)] = combo ? entry.preferred
                                                          : ZButton::ScaleToHeight(entry.preferred, h);
    }
    order.SetInput(input);
}

void ZOrderSpecialPropertiesControlRow::TakeEntries()
{
    for (int id = 0; id < ZSpecialPropertiesDisplayOrder::kEntryCount; ++id) {
        const ZSpecialPropertiesDisplayOrder::Entry& placed = order.GetEntry(id);
        ChildEntry& entry = children[static_cast<std::size_t>(id)];
        entry.rect = placed.rect;
        entry.visible = placed.visible;
    }
}

RECT ZOrderSpecialPropertiesControlRow::GetContentRect()
{
    FeedDisplayOrder();
    return order.GetContentRect();
}

void ZOrderSpecialPropertiesControlRow::Layout()
{
    // This only computes places and stores them in the children; the controls themselves move when
    // ApplyLayout runs ApplyChildLayout.
    FeedDisplayOrder();
    order.Layout();
    TakeEntries();
}

void ZOrderSpecialPropertiesControlRow::ApplyLayout()
{
    // The popup's controls go back to the line first: the row places every one of them.
    const bool refill = popupOpen;
    if (refill)
        popup->ReturnControls();
    // Redrawing is held back while the children move, so they do not flicker one by one. Switching
    // it on again paints nothing by itself, hence the explicit redraw of the host and its children
    // afterwards.
    const bool host = created && ::IsWindow(hostWindow);
    if (host)
        ::SendMessageW(hostWindow, WM_SETREDRAW, FALSE, 0);
    ApplyChildLayout(visible);
    if (host) {
        ::SendMessageW(hostWindow, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(hostWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    if (!refill)
        return;
    // The new layout may have made room for every control, and then the popup closes. Otherwise it
    // is filled again from the new list, which can differ from the one it showed before.
    if (order.GetPopupList().empty()) {
        ClosePopupPanel();
        return;
    }
    FillPopupPanel();
    PlacePopupPanel();
}

// The shared ending of the value handlers: the panel hears the value first, then the row may
// rearrange itself. The property is touched even when the callback is unset.
template <class Callback, class Value>
void ZOrderSpecialPropertiesControlRow::Report(const Callback& callback, const Value& value, int id)
{
    CallIfSet(callback, value);
    TouchProperty(id);
}

void ZOrderSpecialPropertiesControlRow::TouchProperty(int id)
{
    FeedDisplayOrder();
    // A false answer ends the matter without the cost of a new layout.
    if (!order.TouchProperty(id))
        return;
    TakeEntries();
    ApplyLayout();
}

// ---- The children's handlers ----

void ZOrderSpecialPropertiesControlRow::OnSelectOptionModel(HWND parentWindow)
{
    Report(callbacks.selectOptionModel, parentWindow, kOptionModel);
}

void ZOrderSpecialPropertiesControlRow::OnGreekTypeChanged(EGreekType type)
{
    Report(callbacks.changeGreekType, type, kGreeks);
}

void ZOrderSpecialPropertiesControlRow::OnDurationFillPolicyChanged(const ZDurationFillPolicyType& value, bool enabled)
{
    // A report with enabled false goes no further: neither the panel nor the display order sees
    // it.
    if (!enabled)
        return;
    Report(callbacks.changeDurationFillPolicy, value, kDuration);
}

void ZOrderSpecialPropertiesControlRow::OnStopActionChanged(eZStopAction action)
{
    Report(callbacks.changeDefaultStopAction, action, kStopAction);
}

void ZOrderSpecialPropertiesControlRow::OnHandButtonToggled(bool checked)
{
    // The mode is stored before the panel is told, so a SetStopAction or
    // SetOrderOptionsEnablements made from within the callback already follows the new mode.
    manualFillMode = checked;
    UpdateEnabledStates();
    Report(callbacks.setManualFillMode, checked, kHand);
}

bool ZOrderSpecialPropertiesControlRow::OnChainCommand(ZChainCommand command)
{
    const bool done = CallOr(callbacks.executeChainCommand, false, command);
    // A refusal leaves no chain running whatever the command was. The answer also goes back to the
    // button, which unchecks itself after a refused start.
    if (!done)
        chainRunning = false;
    else if (command == kChainStart)
        chainRunning = true;
    else if (command == kChainSubmit || command == kChainCancel)
        chainRunning = false;
    UpdateEnabledStates();
    TouchProperty(kChain);
    return done;
}

void ZOrderSpecialPropertiesControlRow::OnScaleCompressionToggled(bool on)
{
    Report(callbacks.setScaleCompression, on, kScaleCompression);
}

void ZOrderSpecialPropertiesControlRow::OnDomCompressionToggled(bool more)
{
    Report(callbacks.setDomCompression, more, kDomCompression);
}

void ZOrderSpecialPropertiesControlRow::OnPanelExpandToggled(bool expanded)
{
    // State 0 is expanded and 1 collapsed. Folding an open row gives 1, and the panel's callback
    // then receives true; a report of the state the row already has stops at the next test.
    const int newState = expanded ? 0 : 1;
    if ((IsCollapsed() ? 1 : 0) == newState)
        return;
    state = newState;
    CallIfSet(callbacks.changeOrderSpecPropPanelShowMode, newState == 1);
    RequestLayout();
}

// ---- The popup ----

void ZOrderSpecialPropertiesControlRow::OnExtensionButton(bool checked)
{
    if (!popup)
        return;
    // The popup window is made on first use, with an empty rectangle because PlacePopupPanel gives
    // it its real one.
    if (!popup->GetWindowHandle())
        popup->Create(kOtherChildId, hostWindow, RECT{});
    // A press on the button that closes the popup leaves the closing to the button's release.
    popup->SetOpenerWindow(extensionButton->GetWindowHandle());
    // Stored before the branches: while closing, ApplyLayout has to find false here, or it would
    // fill the popup again with the controls just returned.
    popupOpen = checked;
    if (checked) {
        FillPopupPanel();
        PlacePopupPanel();
    } else {
        popup->ReturnControls();
        Layout();
        ApplyLayout();
    }
    popup->Show(checked);
}

void ZOrderSpecialPropertiesControlRow::FillPopupPanel()
{
    popup->LockUpdate(true);
    popup->SetRowHeight(LineHeight(&font));
    // The controls are only lent, as children keeps its own pointers to them; ReturnControls must
    // run before the row places them itself.
    for (const int id : order.GetPopupList())
        popup->AddControl(children[static_cast<std::size_t>(id)].control);
    popup->LockUpdate(false);
}

void ZOrderSpecialPropertiesControlRow::PlacePopupPanel()
{
    const SIZE size = popup->GetPreferredSize(&font);
    RECT button{};
    ::GetWindowRect(extensionButton->GetWindowHandle(), &button);
    // The popup hangs from the button's lower left corner in screen coordinates: a button with
    // left 300 and bottom 120 and a popup of 150 by 48 give 300, 120, 450, 168.
    popup->Move(RECT{button.left, button.bottom, button.left + size.cx, button.bottom + size.cy});
}

void ZOrderSpecialPropertiesControlRow::ClosePopupPanel()
{
    // Cleared first, so a close reported while the popup is being hidden does not start a second
    // closing through OnPopupPanelClosed.
    popupOpen = false;
    popup->ReturnControls();
    popup->Show(false);
    extensionButton->SetCheck(0);
}

void ZOrderSpecialPropertiesControlRow::OnPopupPanelClosed()
{
    if (!popup)
        return;
    // A close that the closing itself caused (hiding the active popup deactivates it) is over already.
    if (popupOpen)
        OnExtensionButton(false);
    // Reached whether or not the popup was still marked open, so the button ends unchecked either
    // way.
    extensionButton->SetCheck(0);
}

// ---- Windows ----

void ZOrderSpecialPropertiesControlRow::Create(UINT id, HWND host, const RECT& rowRect)
{
    ZWindowlessComplexControl::Create(id, host, rowRect);
    // A document seen before the windows existed left its contract type's sets in the combos.
    if (contractType == eCTINVALID)
        chainButton->CancelChain();
    // Each step reads what the one before it left: the items decide the sizes, and the sizes
    // decide the layout.
    RebuildCombos();
    UpdateChildSizes(&font);
    Layout();
}

void ZOrderSpecialPropertiesControlRow::Destroy()
{
    // The popup gives its controls back before the base class takes the row's windows down.
    if (popupOpen)
        ClosePopupPanel();
    ZWindowlessComplexControl::Destroy();
}

void ZOrderSpecialPropertiesControlRow::RebuildCombos()
{
    durationCombo->RebuildItems();
    stopActionCombo->RebuildItems();
    // Must follow the rebuilds, because a combo without items is disabled.
    UpdateEnabledStates();
}

void ZOrderSpecialPropertiesControlRow::UpdateEnabledStates()
{
    if (!created)
        return;
    durationCombo->Enable(durationCombo->HasItems() && !manualFillMode);
    stopActionCombo->Enable(stopActionCombo->HasItems() && !manualFillMode);
    // The hand and the chain exclude each other: a running chain disables the hand, and
    // manual-fill mode disables the chain button.
    handButton->Enable(!chainRunning);
    chainButton->Enable(chainButton->IsAllowedByEnablements() && contractType != eCTINVALID && !manualFillMode);
    domButton->Enable(!manualFillMode);
}

// ---- Trading state ----

void ZOrderSpecialPropertiesControlRow::SetStopAction(eZStopAction action)
{
    // Kept even in manual-fill mode, when the combo is left alone; SetOrderOptionsEnablements
    // hands the kept action to the combo once the mode is over.
    stopAction = action;
    if (!manualFillMode)
        stopActionCombo->SetStopAction(action);
}

void ZOrderSpecialPropertiesControlRow::SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    if (manualFillMode)
        return;
    ZComplexControl::SetOrderOptionsEnablements(enablements);
    stopActionCombo->SetStopAction(stopAction);
    // The chain button enables itself by the enablements alone, so the conditions on contract type
    // and manual-fill mode have to be applied after it.
    UpdateEnabledStates();
    // The stop-action combo measures its entries once it has some.
    UpdateChildSizes(&font);
}

void ZOrderSpecialPropertiesControlRow::SetManualFillsEnabled(bool enabled)
{
    if (enabled == manualFillsEnabled)
        return;
    if (!enabled && manualFillMode) {
        // Unchecked first: what the shell sends back while manual-fill mode ends is taken.
        handButton->SetCheck(0);
        // SetCheck tells nobody, so the handler is called directly to clear the mode and inform
        // the panel.
        OnHandButtonToggled(false);
    }
    manualFillsEnabled = enabled;
    Layout();
    ApplyLayout();
}

void ZOrderSpecialPropertiesControlRow::RefreshScaleCompressionButton()
{
    const bool above = CallOr(callbacks.getScaleCompressionRatio, 0) > 1;
    const bool closed = CallOr(callbacks.isChartWindowClosed, true);
    // Checked needs a ratio above 1, a closed chart window and the mode switched on. Ratio 4 with
    // the others true checks the button; ratio 1 unchecks it and takes it out of the row.
    const bool checked = above && closed && CallOr(callbacks.getScaleCompressionModeState, false);
    scaleButton->SetCheck(checked ? 1 : 0);
    scaleButton->Enable(closed);
    // A button that was shown and stays shown needs only a repaint; otherwise a new layout is
    // requested.
    if (scaleButtonShown && above) {
        scaleButton->Invalidate();
        return;
    }
    scaleButtonShown = above;
    RequestLayout();
}

void ZOrderSpecialPropertiesControlRow::RefreshDomCompressionButton()
{
    const bool split = CallOr(callbacks.isSplitMarketEnabled, false);
    domButton->SetState(CallOr(callbacks.getDomCompressionMode, CDomCompressionMode{}).mode);
    if (domButtonShown && split) {
        domButton->Invalidate();
        return;
    }
    domButtonShown = split;
    RequestLayout();
}

void ZOrderSpecialPropertiesControlRow::EnableIcebergs(bool enabled)
{
    durationCombo->EnableIcebergs(enabled);
    // The iceberg setting may change whether the duration combo has items, and its enablement
    // depends on that.
    UpdateEnabledStates();
}

void ZOrderSpecialPropertiesControlRow::OnDatamoduleChanged()
{
    const int type = GetDatamodule().GetSymbolInfo().contractType;
    // Moving between instruments of one contract type leaves the combos and a running chain as
    // they are.
    if (type == contractType)
        return;
    // Stored before the chain is cancelled, because the cancel command comes back through
    // OnChainCommand to UpdateEnabledStates, which reads it.
    contractType = type;
    if (type == eCTINVALID) {
        durationCombo->ExcludeAllItems();
        stopActionCombo->SetActionsAllowed(false);
    } else if (type == eCTBond) {
        // Bonds get an explicit list of two durations and no stop actions, while other valid types
        // get everything except the default exclusions.
        durationCombo->SetAllowedItems(
            {ZDurationFillPolicyType::Day(), ZDurationFillPolicyType::FromDuration(eDurationIceberg)});
        stopActionCombo->SetActionsAllowed(false);
    } else {
        durationCombo->SetExcludedItems(DefaultExcludedDurations());
        stopActionCombo->SetActionsAllowed(true);
    }
    if (type == eCTINVALID)
        chainButton->CancelChain();
    RebuildCombos();
    UpdateChildSizes(&font);
}

// ---- Hub events ----

void ZOrderSpecialPropertiesControlRow::OnConnectionState(const COrderRoutingConnectionState& connection)
{
    // Only the step from connected to disconnected cancels the chain; repeated reports of a lost
    // connection do nothing more.
    if (connected && !connection.connected)
        chainButton->CancelChain();
    connected = connection.connected;
}

void ZOrderSpecialPropertiesControlRow::OnOptionProvidersChanged(int flags)
{
    if ((flags & Z_OPTION_PROVIDER_VALUES) == 0)
        return;
    // A new caption can change the button's width, so it is measured, laid out and applied in that
    // order.
    optionModelButton->UpdateCaption();
    UpdateChildSizes(&font);
    Layout();
    ApplyLayout();
}

void ZOrderSpecialPropertiesControlRow::OnGreekTypeUpdated(EGreekType type) { greekCombo->SelectGreekType(type); }
