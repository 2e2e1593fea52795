// The order requests that the trading view's builders hand to the hub: the record each builder fills
// from the view's settings, the side of a column or button, the gesture's interface type, and the
// checks that refuse a request before it leaves.
#pragma once

#include <string>

#include "module/hub/ZOrderRequest.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OMTypes.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "ordermodel/ZOrderType.h"

// The gesture that produced a request; each has a normal and a dynamic-mode interface type.
enum class EZOrderGesture {
    eKeyboard,
    eHeadsUp,
    eDragDrop,
    eButtonHit,
    eFastClickOrderColumn,
    eFastClickPriceColumn,
};

// The virtual-key codes that name the two order columns.
constexpr int kLeftColumnKey = 37;
constexpr int kRightColumnKey = 39;

class ZOrderRequestBuilder {
public:
    struct Settings {
        ZOrderDurationFillPolicy duration;
        bool manualFill = false;
        bool dynamicMode = false;
        // 0 without a chart window, 1 or 2 with one.
        int chartWindowMode = 0;
    };

    explicit ZOrderRequestBuilder(const Settings& settings);

    // A placement at a price on a column: the type's aggressive flag.
    ZOrderRequest MakeAtPrice(double price, int quantity, const ZOrderType& type) const;
    // A market order from the panel's buttons: no price, no aggressive flag.
    ZOrderRequest MakeMarketFromButton(int quantity) const;
    // A limit at the inside market from the panel's buttons.
    ZOrderRequest MakeInsideFromButton(double price, int quantity, eOMAggressiveFlag aggressive) const;
    // An arrow-key order: passive for a bond.
    ZOrderRequest MakeKeyboard(double price, int quantity, bool bond) const;

    OrderInterfaceType GetInterfaceType(EZOrderGesture gesture) const;
    // What the host's metrics text carries beside the interface type: the chart-window mode plus 1, or 1.
    int GetMetricsDetail() const;

private:
    ZOrderRequest MakeRecord(double price, int quantity, eOMAggressiveFlag aggressive) const;

    Settings settings_;
};

// Whether a request may leave: a side, a defined type and, for any type but market, a price.
bool CanPlaceOrder(eOMOrderSide side, const ZOrderType& type, double price);
// Adds the type's execution-instruction bits to the request's, as the request leaves.
void AddTypeInstructions(ZOrderRequest& request, const ZOrderType& type);

// The side a column key trades (37 the left, 39 the right order column); 0 for any other key.
eOMOrderSide GetColumnKeySide(int columnKey, bool buyFirst);
// The type of the column the key names; the undefined type for any other key.
ZOrderType GetColumnKeyType(int columnKey, const ZOrderType& left, const ZOrderType& right);
// The side of a market button: buy when otherColumnFirst is the opposite of buyFirst, else sell.
eOMOrderSide GetMarketButtonSide(bool otherColumnFirst, bool buyFirst);
// The price of an arrow-key order: across the spread the far side (a buy at the ask), else the near.
double GetKeyboardOrderPrice(eOMOrderSide side, bool crossSpread, double bid, double ask);
// The limit type of the inside-market buttons: iceberg by the duration; the aggressive flag when it
// lies in 0..2.
ZOrderType GetInsideOrderType(const ZDurationFillPolicyType& policy, int aggressive);

// The aggressive flag of a bond order's modification to a price: the order's own flag, except that a
// passive order whose new price crosses the market (a buy above the ask, a sell below the bid) turns
// aggressive.
eOMAggressiveFlag AdjustAggressiveForBond(eOMAggressiveFlag orderFlag, eOMOrderSide side, double price,
                                          double reference, double bid, double ask);

// The side of a fast click on a column (EColumnType); 0 when the click places nothing (a right click
// off the price column). On the price column the left button trades the left order column.
eOMOrderSide GetFastClickSide(int columnType, bool rightButton, bool buyFirst);

// The text of the refused-order box from its localised format and the instrument's name; a format
// that does not take the two arguments shows as it stands.
std::wstring FormatRefusedOrderMessage(const std::wstring& format, const std::wstring& symbolName);
