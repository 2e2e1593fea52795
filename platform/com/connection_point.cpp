/*
 * Connects sinks to one outgoing interface of a source object. Advise stores the sink's interface
 * under a new cookie, and Unadvise takes that cookie to drop it. References to the point are
 * counted by the container, so a caller holding the point holds the container.
 */
#include "platform/com/connection_point.h"

namespace platform {

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = iid_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = &container_;
    container_.AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    if (adviseCheck_)
        if (HRESULT refused = adviseCheck_(); FAILED(refused))
            return refused;
    void* outgoing = nullptr;
    if (FAILED(sink->QueryInterface(iid_, &outgoing)) || !outgoing)
        return CONNECT_E_CANNOTCONNECT;
    CComPtr<IUnknown> kept;
    // Takes over the reference QueryInterface added, so the refusal below releases it on return.
    kept.Attach(static_cast<IUnknown*>(outgoing));
    // Compares the queried outgoing interfaces, not the sink pointers passed in.
    if (repeatRefused_)
        for (const auto& entry : sinks_)
            if (entry.second.p == kept.p)
                return E_FAIL;
    *cookie = nextCookie_++;
    // Refused calls use up no cookie: the first sink kept gets 1, the next 2.
    sinks_.emplace(*cookie, std::move(kept));
    return S_OK;
}

// Erasing the entry destroys its CComPtr, which releases the sink.
HRESULT ConnectionPoint::Unadvise(DWORD cookie) { return sinks_.erase(cookie) != 0 ? S_OK : CONNECT_E_NOCONNECTION; }

}  // namespace platform
