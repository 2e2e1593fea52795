/*
 * Receives the ink collector's events through a COM connection point and reduces a gesture event
 * to the id of its first gesture. Connect advises the sink and keeps the connection point and
 * cookie that Disconnect needs to undo it. In between, Invoke unpacks the event's arguments for
 * the virtual OnGesture, whose TabletPC override reads the id by late binding. The marshaler must
 * be aggregated before Connect if IMarshal is to be answered during the advise.
 */
#include "panel/InkCollectorEvents.h"

#include <optional>

namespace {

// The Id property of a gesture object.
std::optional<LONG> GestureId(IDispatch* gesture)
{
    if (!gesture)
        return std::nullopt;
    wchar_t name[] = L"Id";
    LPOLESTR names[] = {name};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(gesture->GetIDsOfNames(IID_NULL, names, 1, 0, &id)))
        return std::nullopt;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT value;
    VariantInit(&value);
    const HRESULT hr = gesture->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    std::optional<LONG> answer;
    // No coercion takes place: an Id of another variant type counts as unreadable and gives no
    // answer.
    if (SUCCEEDED(hr) && value.vt == VT_I4)
        answer = value.lVal;
    else if (SUCCEEDED(hr) && value.vt == VT_I2)
        answer = value.iVal;
    // Frees whatever the getter returned, including a string or object of a type not accepted
    // above.
    VariantClear(&value);
    return answer;
}

// Element 0 of an array of gesture objects (held by the caller's pointer).
CComPtr<IDispatch> FirstGesture(const VARIANT& gestures)
{
    CComPtr<IDispatch> first;
    // With VT_BYREF the union holds a pointer to the array pointer, so parray must not be read as
    // the array itself.
    if (!(gestures.vt & VT_ARRAY) || (gestures.vt & VT_BYREF) || !gestures.parray)
        return first;
    VARTYPE type = VT_EMPTY;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetVartype(gestures.parray, &type)) || SafeArrayGetDim(gestures.parray) != 1 ||
        FAILED(SafeArrayGetLBound(gestures.parray, 1, &lower)) ||
        FAILED(SafeArrayGetUBound(gestures.parray, 1, &upper)) || upper < lower)
        return first;
    // SafeArrayGetElement hands out a reference of its own; Attach takes it over without adding
    // another.
    if (type == VT_DISPATCH) {
        IDispatch* element = nullptr;
        if (SUCCEEDED(SafeArrayGetElement(gestures.parray, &lower, &element)))
            first.Attach(element);
    } else if (type == VT_VARIANT) {
        VARIANT element;
        VariantInit(&element);
        // Here the assignment adds a reference for the result, and VariantClear drops the one the
        // element copy holds.
        if (SUCCEEDED(SafeArrayGetElement(gestures.parray, &lower, &element)) && element.vt == VT_DISPATCH)
            first = element.pdispVal;
        VariantClear(&element);
    }
    return first;
}

}  // namespace

InkCollectorEvents::~InkCollectorEvents()
{
    Disconnect();
    if (marshaler_)
        marshaler_->Release();
}

HRESULT InkCollectorEvents::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // No AddRef before returning: the reference count is a constant and the owner decides how long
    // the sink lives.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID__IInkCollectorEvents) {
        *object = static_cast<_IInkCollectorEvents*>(this);
        return S_OK;
    }
    if (riid == IID_IMarshal && marshaler_)
        return marshaler_->QueryInterface(riid, object);
    return E_NOINTERFACE;
}

HRESULT InkCollectorEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    if (id != DISPID_InkGesture)
        return DISP_E_MEMBERNOTFOUND;
    if (!params || params->cArgs != 4 || !params->rgvarg)
        return DISP_E_BADPARAMCOUNT;
    // The arguments are last first.
    const VARIANT& cancel = params->rgvarg[0];
    // A cancel argument of another type becomes null; the gesture is still delivered.
    VARIANT_BOOL* cancelFlag = cancel.vt == (VT_BOOL | VT_BYREF) ? static_cast<VARIANT_BOOL*>(cancel.byref) : nullptr;
    OnGesture(params->rgvarg[3], params->rgvarg[2], params->rgvarg[1], cancelFlag);
    return S_OK;
}

HRESULT InkCollectorEvents::AggregateFreeThreadedMarshaler()
{
    if (marshaler_)
        return S_OK;
    return CoCreateFreeThreadedMarshaler(static_cast<_IInkCollectorEvents*>(this), &marshaler_);
}

HRESULT InkCollectorEvents::Connect(IInkCollector* collector)
{
    if (!collector)
        return E_POINTER;
    // A second Connect would overwrite the cookie needed to end the first connection, so
    // Disconnect has to come first.
    if (point_)
        return E_FAIL;
    CComPtr<IConnectionPointContainer> container;
    HRESULT hr = collector->QueryInterface(&container.p);
    if (FAILED(hr))
        return hr;
    CComPtr<IConnectionPoint> point;
    if (hr = container->FindConnectionPoint(IID__IInkCollectorEvents, &point.p); FAILED(hr))
        return hr;
    DWORD cookie = 0;
    if (hr = point->Advise(static_cast<_IInkCollectorEvents*>(this), &cookie); FAILED(hr))
        return hr;
    // Stored only once Advise has succeeded, so a failed Connect leaves the sink unconnected.
    // Detach passes the reference to the raw member, which Disconnect releases.
    point_ = point.Detach();
    cookie_ = cookie;
    return S_OK;
}

void InkCollectorEvents::Disconnect()
{
    // Cleared before the calls: a second disconnect (the destructor's) finds nothing to do.
    IConnectionPoint* point = point_;
    const DWORD cookie = cookie_;
    point_ = nullptr;
    cookie_ = 0;
    if (point) {
        point->Unadvise(cookie);
        point->Release();
    }
}

namespace TabletPC {

void CGestureEvents::OnGesture(const VARIANT&, const VARIANT&, const VARIANT& gestures, VARIANT_BOOL*)
{
    const CComPtr<IDispatch> first = FirstGesture(gestures);
    if (const std::optional<LONG> id = GestureId(first))
        OnGestureId(*id);
}

}  // namespace TabletPC
