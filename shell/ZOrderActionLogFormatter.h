// The order-action log: one line in the host's log for every order action the trader starts in the
// view (fast click, button, arrow key, heads-up entry, drag and drop, modification, cancel), written
// through the hub's logger at the info priority under the shell's class name. Without a hub a line is
// dropped; the price texts read "<unknown>" and the quantities are left out.
//
// A mix-in of the shell (CRTP): Shell provides
//     IZShellMgr* GetShellMgr()                 the hub, null before the view is attached
//     EColumnType GetLogColumnType(int column)   the main ladder's column type at a grid column
//     int GetLogRowMarketPosition(int row)       0 above, 1 in, 2 below the market
//     double GetLogCurrentRowPrice()             the price of the main ladder's current row
//     int GetLogModeId()                         the main ladder's interaction mode
//     int GetLogCurrentRow()                     the row of the main ladder's current cell
#pragma once

#include <list>
#include <string>

#include "grid/ZGridModeId.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZFormatter.h"
#include "module/hub/ZLogger.h"
#include "module/typelib/VexaAxEnums.h"
#include "platform/window/keyboard.h"
#include "platform/window/messages.h"

namespace orderlog {

// The price that stands for "no price" in a line (the test is exact).
constexpr double kNoPrice = -2147483648.0;
// The quantity that stands for "no quantity": the line leaves it out.
constexpr int kNoQuantity = -1;

const wchar_t* ButtonName(int button);
const wchar_t* HeadsUpName(int code);
// The reasons of a modification or cancel line; any other value reads "<err>".
enum EReason : int {
    eReasonPriceScaleDrag = 0,  // "being modified by price scale dragging"
    eReasonLeavingModifyMode = 1,
    eReasonRightClick = 2,
    eReasonDroppedOut = 3,
    eReasonDeleteKey = 4,
};
const wchar_t* ReasonText(int reason);
// The names of the column types 0 to 9; any other value reads "<err>".
const wchar_t* ColumnName(int type);
const wchar_t* MarketPosition(int position);
std::wstring OrderList(const std::list<std::wstring>* orders);
// The price part (price text already made, empty for no price) and the quantity part (-1 for none).
std::wstring PriceQty(const std::wstring& priceText, bool hasPrice, int quantity);
// " with CTRL, ALT, SHIFT pressed" for the modifier keys held now, else empty.
std::wstring ModifierKeys();

}  // namespace orderlog

template <class Shell>
class ZOrderActionLogFormatter {
public:
    using OrderList = std::list<std::wstring>;

    explicit ZOrderActionLogFormatter(const wchar_t* className) : className_(className) {}

    void WriteLine(const std::wstring& line)
    {
        IZShellMgr* hub = Self().GetShellMgr();
        if (!hub)
            return;
        if (ZLogger* logger = hub->GetLogger())
            logger->Log(enLogPriorityInfo, nullptr, className_, nullptr, line.c_str());
    }

    std::wstring LogFastClick(int column, int row, int button)
    {
        return std::wstring(L"Order placement : fastclick (") + (button == 1 ? L"left" : L"right") + L") on " +
               orderlog::ColumnName(Self().GetLogColumnType(column)) + L" column " + FormatMarketPosition(row) +
               L" market" + FormatCurrentPriceQty() + FormatModifierKeys();
    }
    std::wstring LogButtonHit(int button)
    {
        const bool priced = button == 2 || button == 3 || button == 8 || button == 9 || button == 10 || button == 12 ||
                            button == 15 || button == 17;
        return std::wstring(L"Order placement : hit on ") + orderlog::ButtonName(button) + L" button" +
               FormatPriceQty(priced ? Self().GetLogCurrentRowPrice() : orderlog::kNoPrice, HubQuantity());
    }
    std::wstring LogKeyPress(unsigned short key)
    {
        std::wstring line = std::wstring(L"Order placement : key press on ") + (key == VK_LEFT ? L"left" : L"right") +
                            L" arrow ";
        double price = orderlog::kNoPrice;
        const int mode = Self().GetLogModeId();
        if (IsMarketModeId(mode)) {
            line += L"in market mode";
        } else if (IsBrowsePricesModeId(mode)) {
            line += FormatMarketPosition(Self().GetLogCurrentRow()) + L" market";
            price = Self().GetLogCurrentRowPrice();
        }
        return line + FormatPriceQty(price, HubQuantity()) + FormatModifierKeys();
    }
    std::wstring LogHeadsUp(int code)
    {
        return std::wstring(L"Order placement : Heads-up - ") + orderlog::HeadsUpName(code) + FormatCurrentPriceQty();
    }
    std::wstring LogModification(int reason, const OrderList& orders, double price, int quantity)
    {
        return L"Order modification : " + FormatOrderList(orders) + orderlog::ReasonText(reason) +
               FormatPriceQty(price, quantity);
    }
    std::wstring LogModificationByButton(int button, const OrderList* orders, double price, int quantity)
    {
        std::wstring line = L"Order modification : ";
        if (orders && !orders->empty())
            line += FormatOrderList(*orders) + L"being modified by ";
        return line + orderlog::ButtonName(button) + L" button hit" + FormatPriceQty(price, quantity);
    }
    std::wstring LogCancellationWithReason(int reason, const OrderList& orders)
    {
        return L"Order canceling : " + FormatOrderList(orders) + orderlog::ReasonText(reason);
    }
    std::wstring LogCancellation(int button, const OrderList* orders)
    {
        std::wstring line = L"Order canceling : ";
        if (orders && !orders->empty())
            line += FormatOrderList(*orders) + L"being canceled by ";
        return line + orderlog::ButtonName(button) + L" button hit";
    }
    std::wstring LogDragDropPlacement(EColumnType from, EColumnType to, int row, double price, int quantity)
    {
        return LogDragDrop(from, to, row, FormatPriceQty(price, quantity));
    }
    std::wstring LogDragDrop(EColumnType from, EColumnType to, int row, const std::wstring& priceQty)
    {
        return std::wstring(L"Order placement : drag'n'drop from ") + orderlog::ColumnName(from) + L" column on " +
               orderlog::ColumnName(to) + L" column " + FormatMarketPosition(row) + L" market" + priceQty +
               FormatModifierKeys();
    }

    std::wstring FormatMarketPosition(int row) { return orderlog::MarketPosition(Self().GetLogRowMarketPosition(row)); }
    std::wstring FormatOrderList(const OrderList& orders) { return orderlog::OrderList(&orders); }
    std::wstring FormatPriceQty(double price, int quantity)
    {
        const bool hasPrice = price != orderlog::kNoPrice;
        return orderlog::PriceQty(hasPrice ? FormatPrice(price) : std::wstring(), hasPrice, quantity);
    }
    std::wstring FormatCurrentPriceQty() { return FormatPriceQty(Self().GetLogCurrentRowPrice(), HubQuantity()); }
    std::wstring FormatModifierKeys() { return orderlog::ModifierKeys(); }
    std::wstring FormatPrice(double price)
    {
        IZShellMgr* hub = Self().GetShellMgr();
        ZFormatter* formatter = hub ? hub->GetFormatter() : nullptr;
        if (!formatter)
            return L"<unknown>";
        const ZSymbolInfo& symbol = hub->GetSymbolInfo();
        return formatter->FormatPrice(price, symbol.scaleLow, symbol.scaleHigh);
    }

private:
    Shell& Self() { return static_cast<Shell&>(*this); }
    int HubQuantity()
    {
        IZShellMgr* hub = Self().GetShellMgr();
        return hub ? hub->GetQuantity() : -1;
    }

    const wchar_t* className_;
};
