// The control's own symbol provider, served to the view's components until the host hands over its
// providers manager: it reports the view's current instrument, as the hub holds it, to any number of
// subscribed consumers, and lets a consumer change the view's instrument through the hub.
// A call of its methods from a thread other than the one that created it answers RPC_E_WRONG_THREAD.
#pragma once

#include <memory>
#include <set>

#include "module/hub/IZMessageSender.h"
#include "module/hub/IZMessenger.h"
#include "module/hub/IZOrderManager.h"
#include "module/router/TRIProviders.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"

#pragma GCC visibility push(hidden)

class CTransientSymbolProvider : public CComObjectRootEx<CComSingleThreadModel>,
                                 public ISymbolProvider,
                                 public IZMessenger {
public:
    BEGIN_COM_MAP(CTransientSymbolProvider)
        COM_INTERFACE_ENTRY(ISymbolProvider)
    END_COM_MAP()

    // Unsubscribes from the hub when it is alive and tells every consumer still subscribed that the
    // provider is gone (SetSymbolProvider with null).
    void FinalRelease();

    // Follows the hub's instrument from now on: false (nothing changed) when either face is gone.
    bool Attach(const std::weak_ptr<IZMessageSender>& sender, const std::weak_ptr<IZOrderManager>& orders,
                const ZSymbolInfo& current);

    // ISymbolProvider. Consumers are not counted: a consumer unsubscribes before it goes.
    STDMETHOD(Subscribe)(ISymbolConsumer* consumer) override;
    STDMETHOD(Unsubscribe)(ISymbolConsumer* consumer) override;
    // A copy the caller frees; S_FALSE for no record.
    STDMETHOD(GetSymbol)(SSymbolData* symbol) override;
    // Asks the hub to change the view's instrument (null counts as empty); E_UNEXPECTED once the hub
    // is gone.
    STDMETHOD(ChangeSymbol)(LPCWSTR symbol) override;

    // IZMessenger: the new instrument goes to every consumer; the record stays the provider's.
    void OnSymbolInfo(const ZSymbolInfo& symbol) override;

private:
    std::set<ISymbolConsumer*> consumers_;
    SSymbolData current_;
    std::weak_ptr<IZMessageSender> sender_;
    std::weak_ptr<IZOrderManager> orders_;
    platform::ApartmentGuard apartment_;
};

#pragma GCC visibility pop
