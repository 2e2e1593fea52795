// ZOrderSpecialPropertiesControlRow: the special-properties row of the order-entry panel (row type 3).
// One line of controls for what applies to the next orders and to the ladder's display: from the left,
// in display order, the option-model button, the greek combo, the duration/fill-policy combo, the
// stop-action combo, the hand button (manual fills), the chain button (OCO chains) and the scale- and
// DOM-compression buttons. What does not fit goes to a popup that the extension button at the right end
// opens; a splitter row under the line collapses the row and expands it again.
//
// The row owns no window: its children are windows of the panel. It follows the trading state (manual-
// fill mode, chains, compression, icebergs, the instrument's contract type and three hub events) and
// reports every change the trader makes through the panel's callbacks. The enabled state of the
// duration, stop-action, hand, chain and DOM-compression controls is computed in one place from every
// condition that bears on it, after each change of one of them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/ZDatamoduleUser.h"
#include "controls/ZWindowlessComplexControl.h"
#include "module/hub/IZMessenger.h"
#include "panel/IZOrderSpecialPropertiesControlRow.h"
#include "panel/ZSpecialPropertiesDisplayOrder.h"
#include "shell/faces/IZTrelvoCtrlPanel.h"

class CDomCompressionButton;
class CExtensionButton;
class CGreekSelectionCombo;
class COptionModelButton;
class COrderDurationFillPolicyCombo;
class CScaleCompressionButton;
class CStopActionCombo;
class ZChainButton;
class ZHandButton;
class ZPopupPanel;
class ZSplitterRow;

class ZOrderSpecialPropertiesControlRow : public ZWindowlessComplexControl,
                                          public ZDatamoduleUser<ZDatamodule>,
                                          public IZMessenger,
                                          public IZOrderSpecialPropertiesControlRow {
public:
    // The property ids; each is also the child's index in the child list.
    enum Property : int {
        kOptionModel = 0,
        kGreeks = 1,
        kDuration = 2,
        kStopAction = 3,
        kHand = 4,
        kChain = 5,
        kScaleCompression = 6,
        kDomCompression = 7,
        kExtension = 8,
        kSplitter = 9,
    };
    static constexpr UINT kGreekComboId = 3479;
    static constexpr UINT kDurationComboId = 3475;
    static constexpr UINT kStopActionComboId = 3476;
    static constexpr UINT kOtherChildId = 65535;
    // The contract type before any instrument was seen (none of the contract types).
    static constexpr int kNoContractType = 6;

    // The panel's callbacks and the getter of the option model's abbreviation.
    ZOrderSpecialPropertiesControlRow(const ZTrelvoCtrlPanelCallbacks& callbacks,
                                      std::function<std::wstring()> optionModelAbbreviation);
    // The popup gives the borrowed windows back before its own window goes.
    ~ZOrderSpecialPropertiesControlRow() override;

    // IZOrderSpecialPropertiesControlRow: property 0 or 1 shown or hidden; the option group is active
    // while either is shown. Other ids do nothing.
    void SetPropertyVisible(int property, bool visible) override;
    IZMessenger& GetMessenger() override { return *this; }
    zdocviewmodel::ZCompositeView<ZDatamodule>& GetDocumentView() override { return *this; }

    // IZWnd. Collapsed: the splitter row's size. Expanded: the extension button's preferred height +
    // 10 wide, the line height + 2 + the splitter row's height high.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    // The font at normal weight, to the children and the popup.
    void SetFont(const LOGFONTW& font) override;
    // 1 collapses the row, every other value expands it; the splitter row's arrow follows. Nobody is
    // told and no layout is requested (the panel lays itself out).
    void SetState(int value) override;

    // IZControl
    // The children's windows, then both combos filled for the instrument's contract type.
    void Create(UINT id, HWND host, const RECT& rowRect) override;
    // Closes the popup first, so that no borrowed window is destroyed inside it.
    void Destroy() override;
    void SetText(const std::wstring&) override {}
    void SetLayoutVariable(const wchar_t*, const std::wstring&) override {}
    void SetCompact(bool) override {}
    void SetHidden(bool) override {}
    bool IsHidden() const override { return false; }
    bool IsEnabled() const override { return false; }
    void LockUpdate(bool) override {}
    int GetDropDownHeight() const override { return 0; }
    // Kept; shown in the stop-action combo unless manual-fill mode is on.
    void SetStopAction(eZStopAction action) override;
    // Dropped while manual-fill mode is on; otherwise to every child, then the kept stop action again.
    void SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    // Whether the hand button may show; switching it off in manual-fill mode ends that mode first.
    void SetManualFillsEnabled(bool enabled) override;
    void RefreshScaleCompressionButton() override;
    void RefreshDomCompressionButton() override;
    void EnableIcebergs(bool enabled) override;

    // ZComplexControl: the display order fed with the children's sizes and flags.
    RECT GetContentRect() override;
    void Layout() override;
    // Places the children with the host window's redrawing stopped, then repaints the host. An open
    // popup gives its controls back first and is refilled and placed again afterwards (closed when
    // nothing is left over).
    void ApplyLayout() override;

    // ZDatamoduleUser: the instrument's contract type decides what both combos and the chain offer.
    void OnDatamoduleChanged() override;

    // IZMessenger
    void OnConnectionState(const COrderRoutingConnectionState& state) override;
    void OnOptionProvidersChanged(int flags) override;
    void OnGreekTypeUpdated(EGreekType type) override;

    // The children by property id (also for tests and the demo).
    COptionModelButton& OptionModelButton() const { return *optionModelButton; }
    CGreekSelectionCombo& GreekCombo() const { return *greekCombo; }
    COrderDurationFillPolicyCombo& DurationCombo() const { return *durationCombo; }
    CStopActionCombo& StopActionCombo() const { return *stopActionCombo; }
    ZHandButton& HandButton() const { return *handButton; }
    ZChainButton& ChainButton() const { return *chainButton; }
    CScaleCompressionButton& ScaleCompressionButton() const { return *scaleButton; }
    CDomCompressionButton& DomCompressionButton() const { return *domButton; }
    CExtensionButton& ExtensionButton() const { return *extensionButton; }
    ZSplitterRow& SplitterRow() const { return *splitterRow; }
    ZPopupPanel& PopupPanel() const { return *popup; }

    const ZSpecialPropertiesDisplayOrder& GetDisplayOrder() const { return order; }
    bool IsCollapsed() const { return state == 1; }
    bool IsManualFillMode() const { return manualFillMode; }
    bool IsPopupOpen() const { return popupOpen; }
    int GetContractType() const { return contractType; }

private:
    void AddChild(const std::shared_ptr<IZControl>& child, UINT childId);

    // The children's handlers: each runs its callback, then TouchProperty.
    void OnSelectOptionModel(HWND parentWindow);
    void OnGreekTypeChanged(EGreekType type);
    void OnDurationFillPolicyChanged(const ZDurationFillPolicyType& value, bool enabled);
    void OnStopActionChanged(eZStopAction action);
    void OnHandButtonToggled(bool checked);
    bool OnChainCommand(ZChainCommand command);
    void OnScaleCompressionToggled(bool on);
    void OnDomCompressionToggled(bool more);
    void OnExtensionButton(bool checked);
    void OnPanelExpandToggled(bool expanded);
    void OnPopupPanelClosed();

    // The callback with the value (when it is set), then TouchProperty (id).
    template <class Callback, class Value>
    void Report(const Callback& callback, const Value& value, int id);
    // Promotes a property changed in the popup into the line.
    void TouchProperty(int id);
    // What the display order needs to know of the children now.
    void FeedDisplayOrder();
    // The display order's entries into the child entries.
    void TakeEntries();
    void FillPopupPanel();
    void PlacePopupPanel();
    void ClosePopupPanel();
    int LineHeight(const LOGFONTW* measureFont) const;
    // Both combos refilled, then every enabled state again.
    void RebuildCombos();
    // The one place that decides whether the duration, stop-action, hand, chain and DOM-compression
    // controls are enabled.
    void UpdateEnabledStates();

    std::shared_ptr<CScaleCompressionButton> scaleButton;
    std::shared_ptr<CDomCompressionButton> domButton;
    std::shared_ptr<ZHandButton> handButton;
    std::shared_ptr<CExtensionButton> extensionButton;
    std::shared_ptr<COptionModelButton> optionModelButton;
    std::shared_ptr<CGreekSelectionCombo> greekCombo;
    std::shared_ptr<COrderDurationFillPolicyCombo> durationCombo;
    std::shared_ptr<CStopActionCombo> stopActionCombo;
    std::shared_ptr<ZChainButton> chainButton;
    std::shared_ptr<ZSplitterRow> splitterRow;

    ZTrelvoCtrlPanelCallbacks callbacks;
    eZStopAction stopAction = Z_STOP_ACTION;
    bool manualFillsEnabled = false;
    bool manualFillMode = false;
    // A chain was started and neither submitted nor cancelled: the hand button waits for its end.
    bool chainRunning = false;
    int contractType = kNoContractType;
    bool scaleButtonShown = false;
    bool domButtonShown = false;
    bool connected = false;
    ZSpecialPropertiesDisplayOrder order;
    std::unique_ptr<ZPopupPanel> popup;
    bool popupOpen = false;
};
