/*
 * Takes greeks deliveries and passes each one on within the same call, once the calling thread,
 * the arguments and the presence of a callback are checked.
 */
#include "grid/CGreeksConsumerImpl.h"

#include <utility>

STDMETHODIMP CGreeksConsumerImpl::UpdateGreeks(INT count, SGreeksData* records)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    if (count < 0)
        return E_INVALIDARG;
    if (!records && count > 0)
        return E_POINTER;
    if (!callback_)
        return E_FAIL;
    callback_(count, records);
    return S_OK;
}

void CGreeksConsumerImpl::SetCallback(Callback callback) { callback_ = std::move(callback); }
