/*
 * Shows one order's text in a window that is created on the first Popup and reused afterwards.
 * Popup reads the market's working orders each time, so a changed order shows its new text at the
 * next Popup. Hide and the destructor test for the window first, because a balloon may never have
 * been popped up.
 */
#include "host/demo/DemoBalloon.h"

#include <cwchar>

#include "platform/window/window.h"

namespace vexa::demo {
namespace {

const wchar_t* TypeName(eOMOrderType type)
{
    switch (type) {
    case OM_ORDER_TYPE_MARKET:
        return L"Market";
    case OM_ORDER_TYPE_LIMIT:
        return L"Limit";
    case OM_ORDER_TYPE_STOP:
        return L"Stop";
    case OM_ORDER_TYPE_STOP_LIMIT:
        return L"Stop limit";
    default:
        return L"Order";
    }
}

}  // namespace

DemoBalloon::DemoBalloon(HWND parent, const host::SimulatedMarket& market) : parent_(parent), market_(market) {}

DemoBalloon::~DemoBalloon()
{
    if (window_.GetSafeHwnd())
        window_.DestroyWindow();
}

std::wstring DemoBalloon::Describe(const host::SimulatedMarket& market, const std::wstring& orderGuid)
{
    for (const auto& order : market.WorkingOrders()) {
        if (order.guid != orderGuid)
            continue;
        wchar_t text[96] = {};
        // Only the primary price is printed, rounded to two decimals: 4324.375 reads 4324.38. A
        // side other than sell reads as Buy.
        std::swprintf(text, 96, L"%ls %d %ls %.2f", order.side == OM_ORDER_SIDE_SELL ? L"Sell" : L"Buy",
                      static_cast<int>(order.quantity), TypeName(order.type), order.primaryPrice);
        return text;
    }
    return orderGuid;
}

void DemoBalloon::Popup(long x, long y, const std::wstring& orderGuid)
{
    // When creation fails nothing is shown, and the next Popup tries again.
    if (!window_.GetSafeHwnd() && !window_.Create(parent_))
        return;
    window_.text = Describe(market_, orderGuid);
    // The balloon points at the order's icon and stays while the pointer is over the control's window;
    // the control hides it when the pointer leaves the order.
    const RECT anchor{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), static_cast<int>(y)};
    RECT keep{};
    ::GetWindowRect(parent_, &keep);
    window_.ShowAt(anchor, keep, 0, 0);
}

void DemoBalloon::Hide()
{
    if (window_.GetSafeHwnd())
        window_.Hide();
}

bool DemoBalloon::IsVisible() const { return window_.IsShown(); }

}  // namespace vexa::demo
