// ZCancelControlRow: the cancel row of the order-entry panel, five buttons that cancel the buy orders,
// the sell orders, all orders of the instrument, the orders of all instruments and accounts, and
// everything with the positions liquidated. The four cancel buttons show how many orders they would
// cancel (from the host's cancel report) and are disabled when there is none; the liquidate button is
// enabled while there is anything to liquidate. The row has no window: its buttons are windows of the
// panel.
#pragma once

#include <array>
#include <memory>

#include "controls/FontScale.h"
#include "controls/ZButton.h"
#include "controls/ZWindowlessComplexControl.h"

class IZCommandExecutioner;

class ZCancelControlRow : public ZWindowlessComplexControl {
public:
    enum Child : int { kCancelBuys = 0, kCancelSells = 1, kCancelAll = 2, kCancelGlobal = 3, kLiquidate = 4 };
    static constexpr UINT kChildIds[] = {3464, 3465, 3466, 3467, 65535};
    static constexpr int kCommands[] = {13, 14, 15, 16, 17};
    static constexpr SIZE kMargins{4, 1};
    static constexpr FontScale kGlyphScale{58, 7, 20};
    static constexpr FontScale kLabelScale{58, 7, 20};
    static constexpr FontScale kCountScale{50, 6, 16};

    // The executioner receives the buttons' commands and is not owned; with none the clicks do nothing.
    explicit ZCancelControlRow(IZCommandExecutioner* executioner);

    // Hides the buttons whose flag is false (and shows again those whose flag is true at the next
    // layout); a hidden button keeps its place.
    void SetButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll, bool cancelGlobal);
    // The flags of SetButtonsVisible in its order: liquidate, cancel buys, sells, all, global.
    std::array<bool, 5> GetButtonsVisible() const;
    ZButton& Button(Child child) const { return *buttons[child]; }

    // The counts and enablement of every button, then a new layout: the counts change the widths.
    void OnCancelReport(const CancelOrdersReport& report) override;
    // The largest button five times with the gaps and margins, by the tallest button with the margins.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    RECT GetContentRect() override;
    // Five buttons of one width: full captions when they fit, compact ones otherwise.
    void Layout() override;

private:
    int gap = 1;
    int hMargin = 1;
    int vMargin = 1;
    std::shared_ptr<ZButton> buttons[5];
};
