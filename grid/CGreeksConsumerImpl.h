// The ladder's listener of the host's greeks: a COM object (CComObject<CGreeksConsumerImpl>) that a
// producer of greeks feeds through IGreeksConsumer::UpdateGreeks and that hands every well-formed
// delivery to its callback, the ladder's greeks handler.
// A call from a thread other than the one that created it answers RPC_E_WRONG_THREAD.
#pragma once

#include <functional>

#include "module/typelib/VexaAx.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"

// The COM objects are the module's own (they count in its lock count).
#pragma GCC visibility push(hidden)

class CGreeksConsumerImpl : public CComObjectRootEx<CComSingleThreadModel>, public IGreeksConsumer {
public:
    // The records are the caller's and valid only during the call.
    using Callback = std::function<void(int count, const SGreeksData* records)>;

    BEGIN_COM_MAP(CGreeksConsumerImpl)
        COM_INTERFACE_ENTRY(IGreeksConsumer)
    END_COM_MAP()

    // IUnknown, answered by the object class (CComObject).
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override = 0;
    STDMETHOD_(ULONG, AddRef)() override = 0;
    STDMETHOD_(ULONG, Release)() override = 0;

    // E_INVALIDARG for a negative count and E_POINTER for no records with a count above 0; E_FAIL while
    // no callback is set; otherwise the callback has the records and the answer is S_OK. A refused call
    // reaches no callback.
    STDMETHOD(UpdateGreeks)(INT count, SGreeksData* records) override;

    // Replaces the callback; an empty one makes the consumer refuse every delivery.
    void SetCallback(Callback callback);

private:
    Callback callback_;
    platform::ApartmentGuard apartment_;
};

#pragma GCC visibility pop
