// Keyboard trading on the trading view: every key that reaches the main ladder or the tab row moves the
// ladder's cursor, types a quantity, places an order on the left or right order column with an arrow
// key, browses and modifies working orders, cancels them, opens the stacked-orders popup or jumps to
// the nearest working order. The order requests are the shell's builders.
//
// A part of the shell, over its operations face; it ends tips and shows a cell's orders through the
// shell's ladder tips.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <string>

#include "grid/ZGrid.h"
#include "module/hub/IZManager.h"
#include "module/hub/IZShellHolder.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZOrderStatus.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/OrderPricing.h"
#include "ordermodel/ZOrderType.h"
#include "platform/window/keyboard.h"
#include "shell/IZShellOperations.h"
#include "shell/ZLadderEvents.h"
#include "shell/ZOrderActionLogFormatter.h"
#include "shell/ZOrderTypeChooser.h"
#include "shell/ZShellArguments.h"
#include "shell/ZShellTips.h"
#include "tools/quantity/CQuantityParser.h"

// A working order found as the nearest of its side to the market.
struct ZNearestOrder {
    // The price level under which the hub files the order.
    double price = OM_NO_PRICE;
    int side = 0;  // 1 buy, 2 sell
    double distance = 0.0;
    std::wstring key;  // the order's GUID in lower case
    ZOrderStatus order;
};

struct ZNearestOrderRules {
    // Of the sell and buy candidates (null for none): the other side when the ladder already shows one
    // side's candidate in its browse mode (so that repeated presses alternate), else the nearer one;
    // on equal distance the buy candidate in eBrowseBuyOrdersMode and the sell candidate in every other
    // mode.
    static const ZNearestOrder* Choose(int modeId, double currentRowPrice, const ZNearestOrder* sell,
                                       const ZNearestOrder* buy);
    // The nearest working order with a price of each side; on equal distance the later one wins.
    static void FindNearest(const std::list<ZOrderStatus>& orders, double reference, ZNearestOrder& sell,
                            bool& haveSell, ZNearestOrder& buy, bool& haveBuy);
};

class ZKeyboardTrading {
public:
    explicit ZKeyboardTrading(IZShellOperations& shell, ZLadderTips& tips) : shell_(shell), tips_(tips) {}
    ZKeyboardTrading(const ZKeyboardTrading&) = delete;
    ZKeyboardTrading& operator=(const ZKeyboardTrading&) = delete;

    // The key with the modifier keys held now.
    void OnTradingKey(int key, int modeId) { OnTradingKey(ZLadderKeyEvent{key, ZModifierKeys::HeldNow()}, modeId); }

    void OnTradingKey(const ZLadderKeyEvent& event, int modeId)
    {
        const int key = event.key;
        const bool home = key == VK_HOME;
        const bool escape = key == VK_ESCAPE;
        if (!home && !escape && IsQuantityKey(static_cast<unsigned>(key))) {
            OnQuantityKey(key, modeId);
            return;
        }
        if (!home && !escape) {
            OnNavigationKey(key, modeId);
            return;
        }
        shell_.HideStackedPopup();
        const bool recentre = home && event.keys.shift;
        switch (modeId) {
        case eBrowsePricesMode:
        case eDynamicBrowsePricesMode:
            shell_.ResetView(recentre, kLeaveCtrlUnmarked);
            break;
        case eModifyMode:
            if (escape) {
                ModifyModeKey(VK_ESCAPE);
            } else {
                shell_.LeaveModifyMode(false);
                shell_.ResetView(recentre, kLeaveCtrlUnmarked);
            }
            break;
        case eBrowseBuyOrdersMode:
        case eBrowseSellOrdersMode:
            if (escape)
                tips_.EndTips();
            else
                shell_.ResetView(recentre, kLeaveCtrlUnmarked);
            break;
        default:
            break;
        }
    }

    void OnNavigationKey(int key, int modeId)
    {
        const bool browsingOrders = IsBrowseOrdersModeId(modeId);
        ZGrid& main = shell_.GetMainGrid();
        switch (key) {
        case VK_RETURN:
            if (modeId == eModifyMode)
                ModifyModeKey(VK_RETURN);
            break;
        case VK_SPACE:
            if (browsingOrders) {
                int column = -1, row = -1;
                main.GetCurrentCell(column, row);
                tips_.ShowCellOrders(column, row, false);
            }
            break;
        case VK_PRIOR:
        case VK_NEXT:
            PageKey(key, modeId);
            break;
        case VK_LEFT:
        case VK_RIGHT:
            ArrowTrade(key, modeId);
            break;
        case VK_UP:
        case VK_DOWN:
            LineKey(key, modeId);
            break;
        case VK_DELETE:
            shell_.CancelActionOrders(modeId, eCancelByDeleteKey);
            break;
        case VK_ADD:
            if (browsingOrders)
                shell_.ShowStackedOrdersPopup();
            break;
        case VK_F9:
            if (shell_.GetSingleModifierKey() == eModifierCtrl)
                GoToNearestOrder(modeId);
            break;
        default:
            break;
        }
    }

    void LineKey(int key, int modeId)
    {
        modeId = LeaveMarketMode(modeId);
        if (IsBrowsePricesModeId(modeId) || IsBrowseOrdersModeId(modeId) || modeId == eModifyMode)
            MoveCursorRows(key == VK_UP ? -1 : 1, modeId);
    }

    void PageKey(int key, int modeId)
    {
        modeId = LeaveMarketMode(modeId);
        if (!IsBrowsePricesModeId(modeId))
            return;
        const int rows = shell_.GetMainGrid().GetRowCount();
        MoveCursorRows(key == VK_PRIOR ? -rows : rows, modeId);
    }

    // Negative rows move up, toward higher prices.
    void MoveCursorRows(int rows, int modeId)
    {
        shell_.GetMainGrid().MoveCurrentRow(rows);
        if (IsBrowsePricesModeId(modeId))
            shell_.UpdateBrowseMode();
    }

    // The arrow is the column key: VK_LEFT trades on the left order column's side, VK_RIGHT on the
    // right one's. One order per press: the guard holds until the key's release or a focus loss.
    void ArrowTrade(int key, int modeId)
    {
        const bool market = IsMarketModeId(modeId);
        const bool browsePrices = IsBrowsePricesModeId(modeId);
        if (market || browsePrices) {
            if (!shell_.IsKeyboardTradingAllowed(modeId) || arrowKeyGuard_)
                return;
            arrowKeyGuard_ = true;
            const int modifier = shell_.GetSingleModifierKey();
            ZOrderType left, right;
            if (market)
                shell_.GetMarketModeOrderTypes(left, right);
            else
                shell_.ChooseOrderTypePair(&left, &right, kCtrlAware, kResetDisabled, OM_NO_PRICE, OM_NO_PRICE,
                                           OM_NO_PRICE, OM_NO_PRICE);
            shell_.WriteLine(shell_.LogKeyPress(static_cast<unsigned short>(key)));
            const ZDatamodule& document = shell_.GetDatamodule();
            const bool limitAtBook = !document.IsBond() &&
                                     (!market || document.GetSymbolInfo().contractType != eCTINVALID);
            const OrderInterfaceType gesture = shell_.IsDynamicMode() ? enOITDynamicLumoKeyboard : enOITTrelvoKeyboard;
            if (modifier == eModifierAlt && limitAtBook) {
                shell_.PlaceKeyboardOrder(key, left, false);
            } else if (modifier == eModifierShift && limitAtBook) {
                shell_.PlaceKeyboardOrder(key, left, true);
            } else if (market) {
                if (IZShellMgr* hub = shell_.GetShellMgr())
                    shell_.PlaceColumnOrder(key, left, right, hub->GetSymbolInfo().LastPrice, shell_.GetQuantity(),
                                            gesture);
            } else {
                shell_.PlaceColumnOrder(key, left, right, shell_.GetMainGrid().GetCurrentRowPrice(),
                                        shell_.GetQuantity(), gesture);
            }
            return;
        }
        if (IsBrowseOrdersModeId(modeId))
            BrowseOrdersKey(key);
        else if (modeId == eModifyMode)
            ModifyModeKey(key);
    }

    bool IsArrowKeyGuardSet() const { return arrowKeyGuard_; }
    void ClearArrowKeyGuard() { arrowKeyGuard_ = false; }

    // In the browse-orders modes: the arrow pointing away from the price column or a quantity key
    // modifies the one order of the action; several orders open the stacked-orders popup.
    void BrowseOrdersKey(int key)
    {
        std::list<std::wstring> orders;
        shell_.CollectActionOrders(orders);
        if (orders.size() > 1) {
            shell_.ShowStackedOrdersPopup();
            return;
        }
        if (orders.empty())
            return;
        const int side = ArrowSide(key);
        if (side == kNoPriceColumn)
            return;
        if (side == kAway) {
            shell_.HideStackedPopup();
            shell_.EnterModifyMode(orders);
        } else if (side == kOtherKey && IsQuantityKey(static_cast<unsigned>(key))) {
            shell_.EnterModifyMode(orders);
        }
    }

    // In the modify mode: Return or the arrow pointing away from the price column commits, Escape or
    // the arrow toward it leaves without sending.
    void ModifyModeKey(int key)
    {
        const int side = ArrowSide(key);
        if (side == kNoPriceColumn)
            return;
        if (key == VK_RETURN || side == kAway) {
            const int quantity = static_cast<int>(
                std::min<std::int64_t>(shell_.GetModifyQuantityParser().GetQuantity(), 2147483647));
            shell_.WriteLine(shell_.LogModification(orderlog::eReasonLeavingModifyMode, shell_.GetModifyList(),
                                                    shell_.GetMainGrid().GetCurrentRowPrice(), quantity));
            shell_.LeaveModifyMode(true);
        } else if (key == VK_ESCAPE || side == kToward) {
            shell_.LeaveModifyMode(false);
        }
    }

    void FeedQuantityKey(int key, tools::CQuantityParser& parser)
    {
        if (parser.AcceptKey(static_cast<unsigned>(key)))
            ApplyTypedQuantity(parser);
    }

    // A typed quantity (also the parsers' callback when a sequence ends on its own): to the stacked
    // popup's selected order, the cell being modified, or the view's order quantity.
    void ApplyTypedQuantity(tools::CQuantityParser& parser)
    {
        const int quantity = static_cast<int>(std::min<std::int64_t>(parser.GetQuantity(), 2147483647));
        const std::wstring text = parser.GetText();
        if (shell_.HasBusyOrderGrid()) {
            shell_.ShowTypedQuantity(quantity, text, 0);
        } else if (shell_.GetMainGrid().GetModeId() == eModifyMode) {
            shell_.GetMainGrid().SetQuantity(quantity, text);
        } else if (shell_.ApplyQuantity(&parser, true)) {
            if (IZShellHolder* holder = shell_.GetShellHolder())
                holder->ChangeDefaultQuantity(shell_.GetQuantity());
        }
        if (IZManager* router = shell_.GetRouter())
            router->SetDocModified(1);
    }

    // CTRL+F9: the nearest working order to the market's centre becomes the ladder's current cell.
    void GoToNearestOrder(int modeId)
    {
        IZShellMgr* hub = shell_.GetShellMgr();
        if (!hub)
            return;
        const double reference = shell_.GetMarketCenterPrice();
        if (!IsPrice(reference))
            return;
        ZNearestOrder sell, buy;
        bool haveSell = false, haveBuy = false;
        ZNearestOrderRules::FindNearest(hub->GetOrdersInPriceRange(OM_NO_PRICE, OM_NO_PRICE), reference, sell, haveSell,
                                        buy, haveBuy);
        if (const ZNearestOrder* chosen = ChooseNearestOrder(modeId, haveSell ? &sell : nullptr,
                                                             haveBuy ? &buy : nullptr))
            GoToOrder(modeId, *chosen);
    }

    const ZNearestOrder* ChooseNearestOrder(int modeId, const ZNearestOrder* sell, const ZNearestOrder* buy)
    {
        return ZNearestOrderRules::Choose(modeId, shell_.GetMainGrid().GetCurrentRowPrice(), sell, buy);
    }

    void GoToOrder(int modeId, const ZNearestOrder& candidate)
    {
        const double reference = shell_.GetMarketCenterPrice();
        if (!IsPrice(reference))
            return;
        ZGrid& main = shell_.GetMainGrid();
        const bool buy = candidate.side == OM_ORDER_SIDE_BUY;
        const int target = buy ? eBrowseBuyOrdersMode : eBrowseSellOrdersMode;
        const EColumnType column = buy ? eBuy : eSell;
        int row = main.FindRowOfOrder(candidate.key, column);
        if (modeId == eModifyMode)
            shell_.LeaveModifyMode(false);
        bool scroll = row == -1;
        if (target != main.GetModeId()) {
            const double top = main.GetTopPrice();
            main.SetMode(target);
            scroll = row == -1 || ComparePrices(top, main.GetTopPrice()) != 0;
        }
        main.BeginUpdate();
        if (scroll) {
            shell_.ShowMarketWindow(false, OM_NO_PRICE);
            const double shown = candidate.order.status ? main.GetRowMapping().GetDisplayPriceOfOrder(
                                                              candidate.price, *candidate.order.status)
                                                        : candidate.price;
            if (ComparePrices(shown, reference) <= 0)
                main.ScrollToPriceAtBottom(shown);
            else
                main.ScrollToPrice(shown);
            row = main.FindRowOfOrder(candidate.key, column);
        }
        if (row != -1)
            main.SelectCell(row, main.GetColumnIndex(column));
        main.EndUpdate();
        shell_.UpdateMarketWindow();
    }

private:
    void OnQuantityKey(int key, int modeId)
    {
        switch (modeId) {
        case eMarketMode:
        case eBrowsePricesMode:
        case eDynamicMarketMode:
        case eDynamicBrowsePricesMode: {
            tools::CQuantityParser& parser = shell_.GetQuantityParser();
            FeedQuantityKey(key, parser);
            shell_.GetMarketGrid().SetQuantity(
                static_cast<int>(std::min<std::int64_t>(parser.GetQuantity(), 2147483647)), parser.GetText());
            break;
        }
        case eBrowseBuyOrdersMode:
        case eBrowseSellOrdersMode:
            BrowseOrdersKey(key);
            if (shell_.GetMainGrid().GetModeId() == eModifyMode)
                FeedQuantityKey(key, shell_.GetModifyQuantityParser());
            break;
        case eModifyMode:
            FeedQuantityKey(key, shell_.GetModifyQuantityParser());
            break;
        default:
            break;
        }
    }

    // Out of the market modes into the browse-prices mode; the mode the ladder is in afterwards.
    int LeaveMarketMode(int modeId)
    {
        if (!IsMarketModeId(modeId))
            return modeId;
        shell_.UpdateBrowseMode();
        return shell_.GetMainGrid().GetModeId();
    }

    // Where the key points from the current column: away from or toward the price column, another
    // key, or no valid current or price column.
    enum { kNoPriceColumn, kAway, kToward, kOtherKey };
    int ArrowSide(int key)
    {
        ZGrid& main = shell_.GetMainGrid();
        const int current = main.GetCurrentColumn();
        const int price = main.GetColumnIndex(ePrice);
        if (current < 0 || price < 0 || current == price)
            return kNoPriceColumn;
        if (key != VK_LEFT && key != VK_RIGHT)
            return kOtherKey;
        return (key == VK_RIGHT) == (current > price) ? kAway : kToward;
    }

    bool arrowKeyGuard_ = false;

    IZShellOperations& shell_;
    ZLadderTips& tips_;
};
