// ZPositionInformationControl: the one-line position display of the trading view. It listens to the hub
// and shows the net position in the current instrument (side, size, average price, markers for combined
// positions and manual fills) and, by the OTE display mode, the open trade equity with or without the
// profit and loss. Green for long, red for short, grey when flat. Two seconds of rest over it show a
// balloon with the details (one line per contract of a combined position). A left click makes the
// position size the order quantity and a right click asks for the liquidate menu: both go to the view
// (the parent of the row) as WM_USER+101 and WM_USER+100.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/ZBaseHyperlink.h"
#include "module/hub/AccountPositionDetails.h"
#include "module/hub/IZMessenger.h"
#include "panel/ZControlOperationsStub.h"

class IZShellMgr;
class TextBalloonW;
class ZDatamodule;

class ZPositionInformationControl : public ZBaseHyperlink, public IZMessenger {
public:
    // Bits of the OTE display mode.
    static constexpr int kOTEDisplayOn = 1;
    static constexpr int kOTEValueOnly = 2;
    static constexpr int kOTEPlusProfitLoss = 4;
    // Sent to the row whenever the caption was set, so that it fits its font again.
    static constexpr UINT kCaptionChanged = WM_USER + 1;
    // Sent to the view (the row's parent) after a click.
    static constexpr UINT kRightClicked = WM_USER + 100;
    static constexpr UINT kLeftClicked = WM_USER + 101;
    static constexpr UINT kBalloonDelay = 2000;
    static constexpr int kBalloonKeep = 5;

    ZPositionInformationControl(int oteDisplayMode, IZPositionInformationControlOperations* operations);
    ~ZPositionInformationControl() override;

    // Null selects the display's own stub.
    void SetOperations(IZPositionInformationControlOperations* operations);
    void SetShellMgr(IZShellMgr* hub) { shellMgr = hub; }
    void SetDatamodule(ZDatamodule* document) { datamodule = document; }
    void SetOTEDisplayMode(int mode);
    int GetOTEDisplayMode() const { return oteDisplayMode; }
    const AccountPositionDetails& GetAccountPositionDetails() const { return position; }
    // Sets the text and tells the parent window (WM_USER+1).
    void SetCaption(const std::wstring& caption);

    // IZMessenger: only these four act.
    void OnSymbolInfo(const ZSymbolInfo& symbol) override;
    void OnPositionDetails(const AccountPositionDetails& details, const std::vector<double>& values) override;
    void OnEnablementStatus(const std::wstring& message, bool enabled, bool disabled) override;
    void OnConnectionState(const COrderRoutingConnectionState& state) override;

    // Width 0 (the row gives the width) and the link's height.
    SIZE GetPreferredSize(const LOGFONTW* measureFont) override;
    SIZE GetFullSize(const LOGFONTW* measureFont) override { return ZBaseHyperlink::GetPreferredSize(measureFont); }
    void OnCancelReport(const CancelOrdersReport&) override {}

    void OnClick(bool left) override;
    // Arms the details balloon at the cursor (2000 ms of rest inside the cursor's square of +/- 5 pixels);
    // a move while it is not shown starts the delay again.
    void ShowDetailsBalloon();
    // The balloon's text, built once per change.
    const std::wstring& GetDetailsText();
    // Null until the first pointer move.
    TextBalloonW* GetBalloon() const { return balloon.get(); }

    void OnMouseMove(UINT flags, CPoint point);

private:
    void UpdateCaption();
    void RefreshDetailsBalloon();
    // The position text and the OTE part (empty unless an OTE is shown).
    std::pair<std::wstring, std::wstring> FormatPositionText() const;
    std::wstring FormatOTELabel(bool optionOrBond) const;
    std::wstring FormatOTEValue(double ote, double profitLoss) const;
    std::wstring FormatAveragePrice(double price) const;
    std::wstring FormatDetailLine(const PositionDetailLine& line) const;
    std::wstring BuildDetailsText() const;
    bool ShowsSameAs(const AccountPositionDetails& details, const std::vector<double>& values) const;
    // The profit and loss that came with the position: its one value, else 0.
    double ProfitLoss() const;
    bool IsOptionOrBond() const;

    IZShellMgr* shellMgr = nullptr;
    IZPositionInformationControlOperations* operations;
    int oteDisplayMode;
    AccountPositionDetails position;
    std::vector<double> profitLossValues;
    std::uint16_t scaleLow = 0;
    std::uint16_t scaleHigh = 0;
    std::wstring symbol;
    bool connected = false;
    std::wstring statusText;
    std::unique_ptr<TextBalloonW> balloon;
    bool detailsValid = false;
    std::wstring detailsText;
    ZControlOperationsStub stub;
    ZDatamodule* datamodule = nullptr;

    DECLARE_MESSAGE_MAP()
};
