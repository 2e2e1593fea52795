/*
 * Passes the calls of the operations interface on to the one shell bound at construction, with the
 * arguments unchanged, and returns what the shell returns. Nothing is checked, cached or converted
 * on the way, so the rules on missing depth, empty lists and key states are those of the shell's
 * method of the same name. The window handle is the one value read from a member of the shell
 * instead of a method. Changed behaviour therefore belongs in the shell; a new operation needs the
 * interface, the class and a forwarder here.
 */
#include "shell/ZShellOperations.h"

#include "shell/ZShell.h"

ZGrid& ZShellOperations::GetMainGrid() { return shell_.GetMainGrid(); }

ZGrid& ZShellOperations::GetMarketGrid() { return shell_.GetMarketGrid(); }

IZShellMgr* ZShellOperations::GetShellMgr() { return shell_.GetShellMgr(); }

IZManager* ZShellOperations::GetRouter() { return shell_.GetRouter(); }

IZShellHolder* ZShellOperations::GetShellHolder() { return shell_.GetShellHolder(); }

ZDatamodule& ZShellOperations::GetDatamodule() { return shell_.GetDatamodule(); }

IZgMenu* ZShellOperations::GetRadialMenu() { return shell_.GetRadialMenu(); }

// Reads the handle at the time of the call, so a copy kept by the caller does not follow a later
// change of the shell's window.
HWND ZShellOperations::GetShellWindow() { return shell_.m_hWnd; }

void ZShellOperations::AfterHeldHostEvents(std::function<void()> action)
{
    // The callable came in by value, so moving it on avoids a second copy of its captures. It must
    // not be used after this line.
    shell_.AfterHeldHostEvents(std::move(action));
}

bool ZShellOperations::IsDynamicMode() { return shell_.IsDynamicMode(); }

bool ZShellOperations::IsManualFillMode() { return shell_.IsManualFillMode(); }

bool ZShellOperations::IsHeadsUpMenuEnabled() { return shell_.IsHeadsUpMenuEnabled(); }

int ZShellOperations::GetDefaultStopAction() { return shell_.GetDefaultStopAction(); }

const ZOrderDurationFillPolicy& ZShellOperations::GetDurationFillPolicy() { return shell_.GetDurationFillPolicy(); }

bool ZShellOperations::IsKeyboardTradingAllowed(int modeId) { return shell_.IsKeyboardTradingAllowed(modeId); }

int ZShellOperations::GetQuantity() { return shell_.GetQuantity(); }

tools::CQuantityParser& ZShellOperations::GetQuantityParser() { return shell_.GetQuantityParser(); }

tools::CQuantityParser& ZShellOperations::GetModifyQuantityParser() { return shell_.GetModifyQuantityParser(); }

// The shell reads both the number and the text through the pointer without a null test, so a
// parser must be given.
bool ZShellOperations::ApplyQuantity(tools::CQuantityParser* parser, bool modifiedMark)
{
    return shell_.ApplyQuantity(parser, modifiedMark);
}

void ZShellOperations::ShowTypedQuantity(int quantity, const std::wstring& text, int filled)
{
    shell_.ShowTypedQuantity(quantity, text, filled);
}

double ZShellOperations::GetMarketCenterPrice() { return shell_.GetMarketCenterPrice(); }

// Yields the best bid, or OM_NO_PRICE without a hub or depth, so test the result before
// calculating with it.
double ZShellOperations::GetPriceForBuy() { return shell_.GetPriceForBuy(); }

// The mirror of the buy price: the best ask, with the same OM_NO_PRICE result.
double ZShellOperations::GetPriceForSell() { return shell_.GetPriceForSell(); }

void ZShellOperations::ShowMarketWindow(bool show, double price) { shell_.ShowMarketWindow(show, price); }

void ZShellOperations::UpdateMarketWindow() { shell_.UpdateMarketWindow(); }

void ZShellOperations::UpdateBrowseMode() { shell_.UpdateBrowseMode(); }

void ZShellOperations::ResetView(bool recentre, bool markCtrlUsed) { shell_.ResetView(recentre, markCtrlUsed); }

int ZShellOperations::GetSingleModifierKey() { return shell_.GetSingleModifierKey(); }

void ZShellOperations::GetMarketModeOrderTypes(ZOrderType& left, ZOrderType& right)
{
    shell_.GetMarketModeOrderTypes(left, right);
}

void ZShellOperations::ChooseOrderTypePair(ZOrderType* left, ZOrderType* right, bool ctrlAware, bool resetDisabled,
                                           double price, double reference, double bid, double ask)
{
    shell_.ChooseOrderTypePair(left, right, ctrlAware, resetDisabled, price, reference, bid, ask);
}

void ZShellOperations::PlaceKeyboardOrder(int arrowKey, const ZOrderType& type, bool crossSpread)
{
    shell_.PlaceKeyboardOrder(arrowKey, type, crossSpread);
}

void ZShellOperations::PlaceColumnOrder(int columnKey, const ZOrderType& left, const ZOrderType& right, double price,
                                        int quantity, OrderInterfaceType gesture)
{
    shell_.PlaceColumnOrder(columnKey, left, right, price, quantity, gesture);
}

bool ZShellOperations::SendOrder(const ZOrderType& type, eOMOrderSide side, ZOrderRequest* request,
                                 OrderInterfaceType interfaceType)
{
    return shell_.SendOrder(type, side, request, interfaceType);
}

void ZShellOperations::CollectActionOrders(std::list<std::wstring>& orders) { shell_.CollectActionOrders(orders); }

// Does nothing when the list is empty or one of its orders can't be found, so the call alone does
// not prove that modify mode was entered.
void ZShellOperations::EnterModifyMode(const std::list<std::wstring>& orders) { shell_.EnterModifyMode(orders); }

void ZShellOperations::LeaveModifyMode(bool apply) { shell_.LeaveModifyMode(apply); }

const std::list<std::wstring>& ZShellOperations::GetModifyList() { return shell_.GetModifyList(); }

// The mode picks the orders: a browse-orders mode takes the collected action orders, eModifyMode
// the list being modified, and other modes cancel nothing but still hide the stacked popup.
void ZShellOperations::CancelActionOrders(int modeId, int source) { shell_.CancelActionOrders(modeId, source); }

bool ZShellOperations::IsStackedPopupVisible() { return shell_.IsStackedPopupVisible(); }

void ZShellOperations::ShowStackedOrdersPopup() { shell_.ShowStackedOrdersPopup(); }

bool ZShellOperations::HideStackedPopup() { return shell_.HideStackedPopup(); }

bool ZShellOperations::HasBusyOrderGrid() { return shell_.HasBusyOrderGrid(); }

void ZShellOperations::WriteLine(const std::wstring& line) { shell_.WriteLine(line); }

std::wstring ZShellOperations::LogKeyPress(unsigned short key) { return shell_.LogKeyPress(key); }

std::wstring ZShellOperations::LogHeadsUp(int code) { return shell_.LogHeadsUp(code); }

std::wstring ZShellOperations::LogModification(int reason, const std::list<std::wstring>& orders, double price,
                                               int quantity)
{
    return shell_.LogModification(reason, orders, price, quantity);
}

std::wstring ZShellOperations::FormatPrice(double price) { return shell_.FormatPrice(price); }
