// IDispatch: calls by dispatch id with VARIANT arguments, the road of the event interfaces
// (dispinterfaces) that hosted controls raise their events through. DISPPARAMS holds the arguments
// last first, as the callers of Invoke lay them out.
#pragma once

#include <span>

#include "platform/com/variant.h"

using DISPID = LONG;
using LCID = DWORD;

constexpr DISPID DISPID_UNKNOWN = -1;
// The stock events of controls.
constexpr DISPID DISPID_KEYDOWN = -602;
constexpr DISPID DISPID_KEYUP = -604;
constexpr DISPID DISPID_MOUSEDOWN = -605;
constexpr DISPID DISPID_MOUSEMOVE = -606;
constexpr DISPID DISPID_MOUSEUP = -607;

constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);

struct DISPPARAMS {
    VARIANTARG* rgvarg;  // the arguments, last first
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT(STDMETHODCALLTYPE* pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// Type information is not offered by this layer: every GetTypeInfo answers E_NOTIMPL.
struct ITypeInfo;

struct IDispatch : IUnknown {
    STDMETHOD(GetTypeInfoCount)(UINT* count) = 0;
    STDMETHOD(GetTypeInfo)(UINT index, LCID locale, ITypeInfo** info) = 0;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};
DEFINE_INTERFACE_IID(IDispatch, "00020400-0000-0000-C000-000000000046");

namespace platform {

// Calls the method id of a dispatch interface with the arguments in declaration order (first argument
// first); by-reference arguments carry back what the callee wrote.
HRESULT InvokeMethod(IDispatch* target, DISPID id, std::span<VARIANT> arguments);

// A VARIANT by reference to a value of the type (VT_I2, VT_I4, VT_R4, VT_R8, VT_BOOL): the callee reads
// and writes the referent.
VARIANT VariantByRef(VARTYPE type, void* referent);

}  // namespace platform
