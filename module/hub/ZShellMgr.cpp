/*
 * Sets up and tears down the hub, relays subscriptions and order broadcasts to the listener list,
 * and takes ownership of an installed logger or formatter. A single order travels as a one-element
 * list, so listeners receive both forms through OnOrders.
 */
#include "module/hub/ZShellMgr.h"

#include "module/hub/ZFormatter.h"
#include "module/hub/ZLogger.h"
#include "ordermodel/OrderOptionsEnablements.h"

namespace {

std::shared_ptr<IOrderOptionsEnablements> NewAllEnabled()
{
    auto enablements = std::make_shared<OrderOptionsEnablements>();
    enablements->SetAll(true);
    return enablements;
}

}  // namespace

ZShellMgr::ZShellMgr()
    : enablements_(NewAllEnabled()), logger_(std::make_unique<ZSimpleTraceLogger>(L"")), allEnabled_(NewAllEnabled())
{
    SetRecentTradesCount(1);
}

ZShellMgr::~ZShellMgr()
{
    // ZOrderStatus does not free its status pointer, so destroying the chain vector alone would
    // leak the statuses its entries own.
    ClearOCOChain(false);
    orders_.Clear();
}

bool ZShellMgr::Subscribe(IZMessenger* listener) { return listeners_.Subscribe(listener); }

bool ZShellMgr::Unsubscribe(IZMessenger* listener) { return listeners_.Unsubscribe(listener); }

void ZShellMgr::BroadcastOrders(const std::list<ZOrderStatus>& orders) const
{
    Broadcast([&orders](IZMessenger& listener) { listener.OnOrders(orders); });
}

void ZShellMgr::BroadcastOrder(const ZOrderStatus& order) const { BroadcastOrders({order}); }

void ZShellMgr::SetLogger(ZLogger* logger)
{
    // Installing the logger already held keeps it (replacing it would delete it).
    if (!logger || logger == logger_.get())
        return;
    logger_.reset(logger);
}

void ZShellMgr::SetFormatter(ZFormatter* formatter)
{
    // Resetting to the pointer already held would delete the formatter in use. Null is accepted
    // here, unlike for the logger, and removes the formatter.
    if (formatter == formatter_.get())
        return;
    formatter_.reset(formatter);
}

std::unique_ptr<ZSymbolContext> ZShellMgr::CreateSymbolContext() { return std::make_unique<ZSymbolContext>(); }
