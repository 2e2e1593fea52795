// CComVariant: a VARIANT that clears what it holds when it lets go.
#pragma once

#include <utility>

#include "platform/com/variant.h"

// Wraps a VARIANT so that the string or interface reference it holds is freed on destruction.
// Constructors first set the value to empty or take over another's bytes, so the destructor's
// VariantClear has a valid type to read. Copies go through VariantCopy and duplicate what is held,
// while moves, Attach and Detach pass the bytes over and set the giver to empty without clearing
// it, which leaves one owner.
class CComVariant : public VARIANT {
public:
    CComVariant() { VariantInit(this); }
    CComVariant(const VARIANT& other)
    {
        VariantInit(this);
        VariantCopy(this, &other);
    }
    CComVariant(const CComVariant& other) : CComVariant(static_cast<const VARIANT&>(other)) {}
    CComVariant(CComVariant&& other) noexcept : VARIANT(other) { VariantInit(&other); }
    CComVariant(bool value)
    {
        VariantInit(this);
        vt = VT_BOOL;
        boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    CComVariant(int value, VARTYPE type = VT_I4)
    {
        VariantInit(this);
        // Any type but VT_INT is stored as VT_I4: 5 passed with VT_UI1 becomes a VT_I4 of 5.
        vt = type == VT_INT ? VT_INT : VT_I4;
        lVal = value;
    }
    // VT_DATE for a date, else VT_R8.
    CComVariant(double value, VARTYPE type = VT_R8)
    {
        VariantInit(this);
        vt = type == VT_DATE ? VT_DATE : VT_R8;
        dblVal = value;
    }
    CComVariant(LONGLONG value)
    {
        VariantInit(this);
        vt = VT_I8;
        llVal = value;
    }
    // A copy of the text (VT_BSTR).
    CComVariant(LPCOLESTR text)
    {
        VariantInit(this);
        vt = VT_BSTR;
        bstrVal = SysAllocString(text);
    }
    // An added reference (VT_UNKNOWN).
    CComVariant(IUnknown* unknown)
    {
        VariantInit(this);
        vt = VT_UNKNOWN;
        punkVal = unknown;
        // A null pointer still gives VT_UNKNOWN, just with no reference to count.
        if (unknown)
            unknown->AddRef();
    }
    ~CComVariant() { VariantClear(this); }

    CComVariant& operator=(const CComVariant& other)
    {
        VariantCopy(this, &other);
        return *this;
    }
    CComVariant& operator=(CComVariant&& other) noexcept
    {
        // Without this test a self-move would clear the value it is meant to keep.
        if (this != &other) {
            VariantClear(this);
            static_cast<VARIANT&>(*this) = other;
            VariantInit(&other);
        }
        return *this;
    }

    HRESULT Clear() { return VariantClear(this); }
    HRESULT Copy(const VARIANT* source) { return VariantCopy(this, source); }
    // Takes over the contents of source (leaving it empty), or hands its own to destination.
    HRESULT Attach(VARIANT* source)
    {
        if (!source)
            return E_INVALIDARG;
        if (HRESULT hr = Clear(); FAILED(hr))
            return hr;
        static_cast<VARIANT&>(*this) = *source;
        VariantInit(source);
        return S_OK;
    }
    HRESULT Detach(VARIANT* destination)
    {
        if (!destination)
            return E_POINTER;
        // The destination must already be initialized, because its old contents are released here;
        // on failure this object keeps its value.
        if (HRESULT hr = VariantClear(destination); FAILED(hr))
            return hr;
        *destination = *this;
        VariantInit(this);
        return S_OK;
    }
};
