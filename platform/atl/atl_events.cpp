/*
 * Connects an event sink to a control's connection point and disconnects it, keeping the point and
 * cookie in between.
 */
#include "platform/atl/atl_events.h"

namespace ATL {

HRESULT _IDispEvent::DispEventAdvise(IUnknown* source, const IID* piid)
{
    if (!source || !piid)
        return E_POINTER;
    // A sink holds one advice at a time; a second would overwrite the cookie needed to end the
    // first.
    if (m_point)
        return CONNECT_E_ADVISELIMIT;
    CComPtr<IConnectionPointContainer> container;
    if (HRESULT hr = source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
        FAILED(hr))
        return hr;
    CComPtr<IConnectionPoint> point;
    if (HRESULT hr = container->FindConnectionPoint(*piid, &point); FAILED(hr))
        return hr;
    DWORD cookie = 0;
    if (HRESULT hr = point->Advise(this, &cookie); FAILED(hr))
        return hr;
    m_point = point;
    m_dwEventCookie = cookie;
    return S_OK;
}

HRESULT _IDispEvent::DispEventUnadvise(IUnknown*, const IID*)
{
    if (!m_point)
        return CONNECT_E_NOCONNECTION;
    // The members are cleared before the call, so the sink counts as unadvised even if Unadvise
    // fails.
    const CComPtr<IConnectionPoint> point = std::move(m_point);
    const DWORD cookie = std::exchange(m_dwEventCookie, kNoCookie);
    return point->Unadvise(cookie);
}

}  // namespace ATL
