// ZBuySellControlRow: the buy/sell row of the order-entry panel, a strip with the market pair (buy and
// sell at market) at its ends, the inside-market pair (buy at the bid, sell at the offer) inside them,
// and the order-type indicator in the middle, or a text while the instrument is not valid. Each button
// sends its command to the view's executioner; for bonds the row speaks the bond vocabulary and sends
// the bond commands. The market buttons show the order quantity. The row has no window: its children
// are windows of the panel.
#pragma once

#include <memory>
#include <string>

#include "controls/FontScale.h"
#include "controls/ZDatamoduleUser.h"
#include "controls/ZStatic.h"
#include "controls/ZWindowlessComplexControl.h"
#include "panel/COrderTypeIndicator.h"
#include "panel/ZBuySellCtrlRowButton.h"

class IZCommandExecutioner;

class ZBuySellControlRow : public ZWindowlessComplexControl, public ZDatamoduleUser<ZDatamodule> {
public:
    // The children, in list order, and their child ids.
    enum Child : int { kBuyMarket = 0, kBuyInside = 1, kIndicator = 2, kSellInside = 3, kSellMarket = 4, kLabel = 5 };
    static constexpr UINT kChildIds[] = {3460, 3461, 2906, 3462, 3463, 26463};
    // The commands of buttons 0, 1, 3 and 4: for other contracts and for bonds.
    static constexpr int kCommands[] = {3, 5, 0, 6, 4};
    static constexpr int kBondCommands[] = {34, 36, 0, 41, 39};
    // The font scales of the captions: the market buttons' two lines, the inside-market buttons, the
    // label.
    static constexpr FontScale kMarketFirstLine{85, 7, 36};
    static constexpr FontScale kMarketSecondLine{40, 6, 14};
    static constexpr FontScale kInside{65, 7, 23};
    static constexpr FontScale kLabelScale{65, 6, 20};
    static constexpr COLORREF kBuyColor = 0x008000;
    static constexpr COLORREF kSellColor = 0x0000CC;

    // The executioner receives the buttons' commands and is not owned; with none the clicks do nothing.
    explicit ZBuySellControlRow(IZCommandExecutioner* executioner);

    // Store the flag; the children follow at the next layout.
    void SetInsideMarketButtonsVisible(bool visible) { insideVisible = visible; }
    void SetMarketButtonsVisible(bool visible) { marketVisible = visible; }
    bool IsInsideMarketButtonsVisible() const { return insideVisible; }
    bool IsMarketButtonsVisible() const { return marketVisible; }
    // Neither pair is visible.
    bool IsEmpty() const { return !insideVisible && !marketVisible; }

    // 2 until the first document notification, then 1 for a bond and 0 for anything else.
    int GetBondState() const { return bondState; }
    ZButton& Button(Child child) const;
    COrderTypeIndicator& Indicator() const { return *indicator; }
    ZStatic& Label() const { return *label; }

    SIZE GetPreferredSize(const LOGFONTW* font) override;
    // The row's font for every child, then the label's at normal weight.
    void SetFont(const LOGFONTW& newFont) override;
    // Every child gets the table; a new text colour (entry 10) rebuilds the market buttons' captions.
    void SetColors(const ZPanelColors& colors) override;
    // "(q)" of the market buttons, then the vocabulary and commands of the contract.
    void SetQuantity(int quantity) override;
    void SetLayoutVariable(const wchar_t* name, const std::wstring& value) override;
    // The market pair by the market order type (for bonds the plain limit), the inside pair by the plain
    // limit.
    void SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    void OnDatamoduleChanged() override;

    RECT GetContentRect() override;
    void Layout() override;

private:
    void BuildCaptions();
    void UpdateCaptions();
    bool IsContractInvalid() const;

    int spacing = 1;
    int hMargin = 1;
    int vMargin = 1;
    COLORREF captionTextColor = 0;
    int bondState = 2;
    IZCommandExecutioner* executioner;
    bool insideVisible = false;
    bool limitAllowed = true;
    bool marketVisible = false;

    std::shared_ptr<ZBuySellCtrlRowButton> buttons[5];  // by child index; [kIndicator] stays empty
    std::shared_ptr<COrderTypeIndicator> indicator;
    std::shared_ptr<ZStatic> label;
};
