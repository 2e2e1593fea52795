/*
 * Manages the contents of a VARIANT by its tag: vt decides whether the payload is a plain value, a
 * BSTR, an interface or an array. VariantCopy builds the whole duplicate before it empties the
 * destination through VariantClear, which itself ends in VariantInit. Both refuse tags that
 * IsKnown rejects.
 */
#include "platform/com/variant.h"

#include "platform/com/safearray.h"

namespace {

bool IsScalar(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BOOL:
    case VT_ERROR:
        return true;
    default:
        return false;
    }
}

// IDispatch derives from IUnknown alone, so punkVal reaches either kind.
bool IsInterface(VARTYPE vt) { return vt == VT_UNKNOWN || vt == VT_DISPATCH; }

bool IsKnown(VARTYPE vt)
{
    // Either flag is enough, whatever the element type: VT_ARRAY | VT_VARIANT passes, plain
    // VT_VARIANT does not.
    if (vt & (VT_ARRAY | VT_BYREF))
        return true;
    return IsScalar(vt) || vt == VT_BSTR || IsInterface(vt);
}

}  // namespace

void VariantInit(VARIANT* v)
{
    if (!v)
        return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    v->llVal = 0;
}

HRESULT VariantClear(VARIANT* v)
{
    if (!v)
        return E_INVALIDARG;
    if (!IsKnown(v->vt))
        return DISP_E_BADVARTYPE;
    // VT_BYREF is tested first because a tag can also carry VT_ARRAY, and that array must not be
    // destroyed here.
    if (v->vt & VT_BYREF) {
        // The referent owns the contents.
    } else if (v->vt & VT_ARRAY) {
        if (HRESULT hr = SafeArrayDestroy(v->parray); FAILED(hr))
            return hr;
    } else if (v->vt == VT_BSTR) {
        SysFreeString(v->bstrVal);
    } else if (IsInterface(v->vt) && v->punkVal) {
        v->punkVal->Release();
    }
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source)
{
    if (!destination || !source)
        return E_INVALIDARG;
    if (destination == source)
        return S_OK;
    if (!IsKnown(source->vt))
        return DISP_E_BADVARTYPE;
    VARIANT copy = *source;
    if (!(source->vt & VT_BYREF)) {
        if (source->vt & VT_ARRAY) {
            copy.parray = nullptr;
            if (source->parray) {
                if (HRESULT hr = SafeArrayCopy(source->parray, &copy.parray); FAILED(hr))
                    return hr;
            }
        } else if (source->vt == VT_BSTR && source->bstrVal) {
            // Copying by length keeps null characters inside the text.
            copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if (IsInterface(source->vt) && source->punkVal) {
            source->punkVal->AddRef();
        }
    }
    // Clearing reads the destination's tag, so it must be initialised beforehand. When clearing
    // fails, the duplicate is freed and the destination is not overwritten.
    if (HRESULT hr = VariantClear(destination); FAILED(hr)) {
        VariantClear(&copy);
        return hr;
    }
    *destination = copy;
    return S_OK;
}
