/*
 * Holds one record of the current instrument and serves it to subscribed consumers. Attach fills
 * the record and subscribes to the hub, whose OnSymbolInfo calls then refresh it and notify the
 * consumers. ChangeSymbol does not write the record itself but passes the request to the hub. The
 * hub is held only weakly, so it is locked before it is called.
 */
#include "module/router/CTransientSymbolProvider.h"

#include <vector>

#include "module/router/SSymbolData.h"
#include "platform/com/com_error.h"

void CTransientSymbolProvider::FinalRelease()
{
    if (auto sender = sender_.lock())
        sender->Unsubscribe(this);
    sender_.reset();
    orders_.reset();
    ClearSymbolData(current_);
    // Copied and cleared before the calls, so a consumer that unsubscribes while it is told gets
    // E_INVALIDARG and the loop goes on undisturbed.
    const std::vector<ISymbolConsumer*> consumers(consumers_.begin(), consumers_.end());
    consumers_.clear();
    for (ISymbolConsumer* consumer : consumers)
        consumer->SetSymbolProvider(nullptr);
}

bool CTransientSymbolProvider::Attach(const std::weak_ptr<IZMessageSender>& sender,
                                      const std::weak_ptr<IZOrderManager>& orders, const ZSymbolInfo& current)
{
    // This lock keeps the sender alive up to the Subscribe call at the end.
    std::shared_ptr<IZMessageSender> newSender = sender.lock();
    if (!newSender || orders.expired())
        return false;
    if (auto oldSender = sender_.lock())
        oldSender->Unsubscribe(this);
    sender_ = sender;
    orders_ = orders;
    try {
        FillSymbolData(current_, current);
    } catch (const _com_error&) {
        // The record stays empty; the next instrument fills it.
    }
    newSender->Subscribe(this);
    return true;
}

STDMETHODIMP CTransientSymbolProvider::Subscribe(ISymbolConsumer* consumer)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    // The set refuses a consumer that is already in it, so one Unsubscribe is enough to end its
    // notifications.
    if (!consumer || !consumers_.insert(consumer).second)
        return E_INVALIDARG;
    return S_OK;
}

STDMETHODIMP CTransientSymbolProvider::Unsubscribe(ISymbolConsumer* consumer)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    return consumers_.erase(consumer) ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CTransientSymbolProvider::GetSymbol(SSymbolData* symbol)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    if (!symbol)
        return S_FALSE;
    try {
        CopySymbolData(current_, *symbol);
    } catch (const _com_error& error) {
        return error.Error();
    }
    return S_OK;
}

STDMETHODIMP CTransientSymbolProvider::ChangeSymbol(LPCWSTR symbol)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    std::shared_ptr<IZOrderManager> orders = orders_.lock();
    if (!orders)
        return E_UNEXPECTED;
    orders->ChangeSymbol(symbol ? symbol : L"");
    return S_OK;
}

void CTransientSymbolProvider::OnSymbolInfo(const ZSymbolInfo& symbol)
{
    try {
        FillSymbolData(current_, symbol);
    } catch (const _com_error&) {
        return;  // no memory for the texts: the consumers keep the instrument they had
    }
    // A consumer may unsubscribe while it is told.
    const std::vector<ISymbolConsumer*> consumers(consumers_.begin(), consumers_.end());
    // If A and B are subscribed and A takes B out while it is told, B is still in the copy; the
    // lookup skips it, as its pointer may no longer be valid.
    for (ISymbolConsumer* consumer : consumers)
        if (consumers_.contains(consumer))
            consumer->OnSymbolChanged(&current_);
}
