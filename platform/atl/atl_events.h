// Event sinks of hosted controls: a C++ object receives a control's events (calls of its dispatch
// event interface) as calls of its own member functions.
//
//   class Ladder : public CAxDialogImpl<Ladder>,
//                  public IDispEventImpl<26021, Ladder, &DIID__IVSFlexGridEvents, &LIBID_VSFlex7L, 1, 0> {
//       BEGIN_SINK_MAP(Ladder)
//           SINK_ENTRY_EX(26021, DIID__IVSFlexGridEvents, 32, OnDrawCell)
//       END_SINK_MAP()
//       void OnDrawCell(LONG hDC, LONG row, ...);
//   };
//   ... AtlAdviseSinkMap(this, true) once the dialog's controls exist.
//
// Each IDispEventImpl base is one sink (one IDispatch) for the events of one control of the dialog. Its
// Invoke finds the sink map's entry of its control, interface and dispatch id and calls the member with
// the arguments converted to the member's parameter types: 16-bit integers from VT_I2 and VT_BOOL,
// 32-bit integers from VT_I4, float from VT_R4, double from VT_R8, and pointers to them from the same
// types by reference. There is no type library: the parameter types of an event interface are declared
// beside it by specialising DispEventTypes, and an argument of another type than declared is refused
// (DISP_E_TYPEMISMATCH), as is a handler whose parameters do not fit the declared types. An event
// without an entry is answered S_OK and goes nowhere.
//
// A sink keeps the connection point of its advice, so that it can always unadvise itself: its destructor
// does, so a control never calls a sink that is gone.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/atl/atl_ax_host.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch.h"
#include "platform/window/window.h"

namespace ATL {

enum CALLCONV { CC_CDECL = 1, CC_STDCALL = 4 };
constexpr int _ATL_MAX_VARTYPES = 8;

// The shape of one event: its calling convention, result type and parameter types in declaration order.
struct _ATL_FUNC_INFO {
    CALLCONV cc;
    VARTYPE vtReturn;
    SHORT nParams;
    VARTYPE pVarTypes[_ATL_MAX_VARTYPES];
};

// The parameter types of an event interface's events; specialised beside each event interface with
//   static const _ATL_FUNC_INFO* Find(DISPID id);   // null for an id the interface does not raise
template <const IID* piid>
struct DispEventTypes;

// The type-information slot of IDispEventImpl; the types come from DispEventTypes.
class CComTypeInfoHolder {};

// What every sink base shares: its advice on one control's connection point.
class _IDispEvent : public IDispatch {
public:
    _IDispEvent() = default;
    _IDispEvent(const _IDispEvent&) = delete;
    _IDispEvent& operator=(const _IDispEvent&) = delete;

    // Advises this sink on the source's connection point of the interface.
    HRESULT DispEventAdvise(IUnknown* source, const IID* piid);
    // Ends the advice (the source argument is not needed: the sink kept the point).
    HRESULT DispEventUnadvise(IUnknown* source = nullptr, const IID* piid = nullptr);
    bool IsAdvised() const { return m_point != nullptr; }

    static constexpr DWORD kNoCookie = 0xFEFEFEFE;
    DWORD m_dwEventCookie = kNoCookie;

protected:
    // The derived sink unadvises in its own destructor, while its reference counting still answers.
    ~_IDispEvent() = default;

private:
    CComPtr<IConnectionPoint> m_point;
};

// The sink base of one (control id, interface) pair, so that the sink map can find it.
template <UINT nID, const IID* piid>
class _IDispEventLocator : public _IDispEvent {
};

// One entry of a sink map.
template <class T>
struct _ATL_EVENT_ENTRY {
    UINT nControlID;
    const IID* piid;
    _IDispEvent* (*locate)(T* object);
    DISPID dispid;
    HRESULT (*call)(T* object, DISPPARAMS& params, const _ATL_FUNC_INFO& info);
};

namespace detail {

template <class Arg>
struct DispArg;

template <>
struct DispArg<std::int16_t> {
    static bool Fits(VARTYPE vt) { return vt == VT_I2 || vt == VT_BOOL; }
    static std::int16_t Get(const VARIANT& v) { return v.iVal; }
};
template <>
struct DispArg<std::int32_t> {
    static bool Fits(VARTYPE vt) { return vt == VT_I4 || vt == VT_INT; }
    static std::int32_t Get(const VARIANT& v) { return v.lVal; }
};
template <>
struct DispArg<float> {
    static bool Fits(VARTYPE vt) { return vt == VT_R4; }
    static float Get(const VARIANT& v) { return v.fltVal; }
};
template <>
struct DispArg<double> {
    static bool Fits(VARTYPE vt) { return vt == VT_R8; }
    static double Get(const VARIANT& v) { return v.dblVal; }
};
template <class P>
struct DispArg<P*> {
    static bool Fits(VARTYPE vt) { return (vt & VT_BYREF) && DispArg<P>::Fits(static_cast<VARTYPE>(vt & ~VT_BYREF)); }
    static P* Get(const VARIANT& v) { return static_cast<P*>(v.byref); }
};

template <class T, class C, class R, class... Args, std::size_t... I>
HRESULT CallHandler(T* object, R (C::*handler)(Args...), DISPPARAMS& params, const _ATL_FUNC_INFO& info,
                    std::index_sequence<I...>)
{
    constexpr UINT count = sizeof...(Args);
    static_assert(count <= _ATL_MAX_VARTYPES, "too many event parameters");
    if (params.cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    if (params.cArgs != count || info.nParams != static_cast<SHORT>(count) || (count != 0 && !params.rgvarg))
        return DISP_E_BADPARAMCOUNT;
    // DISPPARAMS holds the arguments last first.
    const auto argument = [&](std::size_t i) -> const VARIANT& { return params.rgvarg[count - 1 - i]; };
    const bool fits = ((argument(I).vt == info.pVarTypes[I] &&
                        DispArg<std::remove_cv_t<std::remove_reference_t<Args>>>::Fits(info.pVarTypes[I])) &&
                       ...);
    if (!fits)
        return DISP_E_TYPEMISMATCH;
    if constexpr (std::is_void_v<R>) {
        (object->*handler)(DispArg<std::remove_cv_t<std::remove_reference_t<Args>>>::Get(argument(I))...);
        return S_OK;
    } else {
        return (object->*handler)(DispArg<std::remove_cv_t<std::remove_reference_t<Args>>>::Get(argument(I))...);
    }
}

template <class T, class C, class R, class... Args>
HRESULT CallHandler(T* object, R (C::*handler)(Args...), DISPPARAMS& params, const _ATL_FUNC_INFO& info)
{
    return CallHandler(object, handler, params, info, std::index_sequence_for<Args...>{});
}

}  // namespace detail

// The entry functions SINK_ENTRY_EX makes.
template <class T, UINT nID, const IID* piid>
_IDispEvent* LocateDispEvent(T* object)
{
    return static_cast<_IDispEventLocator<nID, piid>*>(object);
}

template <class T, auto handler>
HRESULT CallSinkHandler(T* object, DISPPARAMS& params, const _ATL_FUNC_INFO& info)
{
    return detail::CallHandler(object, handler, params, info);
}

// A sink whose event shapes come from GetFuncInfoFromId.
template <UINT nID, class T, const IID* pdiid>
class IDispEventSimpleImpl : public _IDispEventLocator<nID, pdiid> {
public:
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_IDispatch && riid != *pdiid)
            return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    // The sink lives as long as its object.
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** info) override
    {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID locale, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        if (!params)
            return E_POINTER;
        for (const _ATL_EVENT_ENTRY<T>* entry = T::_GetSinkMap(); entry->piid; ++entry) {
            if (entry->nControlID != nID || *entry->piid != *pdiid || entry->dispid != id)
                continue;
            _ATL_FUNC_INFO info{};
            if (HRESULT hr = GetFuncInfoFromId(*pdiid, id, locale, info); FAILED(hr))
                return hr;
            return entry->call(static_cast<T*>(this), *params, info);
        }
        return S_OK;
    }

    // The shape of an event; E_NOTIMPL here, as the simple sink has no source of types.
    virtual HRESULT GetFuncInfoFromId(const IID&, DISPID, LCID, _ATL_FUNC_INFO&) { return E_NOTIMPL; }

protected:
    ~IDispEventSimpleImpl() { this->DispEventUnadvise(); }
};

// A sink whose event shapes are the ones declared for its event interface.
template <UINT nID, class T, const IID* pdiid, const GUID* plibid = nullptr, WORD wMajor = 0, WORD wMinor = 0,
          class tihclass = CComTypeInfoHolder>
class IDispEventImpl : public IDispEventSimpleImpl<nID, T, pdiid> {
public:
    // DISP_E_MEMBERNOTFOUND for an id the interface does not raise.
    HRESULT GetFuncInfoFromId(const IID& iid, DISPID id, LCID, _ATL_FUNC_INFO& info) override
    {
        if (iid != *pdiid)
            return DISP_E_UNKNOWNINTERFACE;
        const _ATL_FUNC_INFO* found = DispEventTypes<pdiid>::Find(id);
        if (!found)
            return DISP_E_MEMBERNOTFOUND;
        info = *found;
        return S_OK;
    }

protected:
    ~IDispEventImpl() = default;
};

// Advises (or unadvises) every sink of the object's map on the control of its id among the object's
// dialog items; a sink already in the wanted state is left alone. Stops at the first failure.
template <class T>
HRESULT AtlAdviseSinkMap(T* object, bool advise)
{
    for (const _ATL_EVENT_ENTRY<T>* entry = T::_GetSinkMap(); entry->piid; ++entry) {
        _IDispEvent* sink = entry->locate(object);
        if (sink->IsAdvised() == advise)
            continue;
        if (!advise) {
            sink->DispEventUnadvise();
            continue;
        }
        CComPtr<IUnknown> control;
        if (HRESULT hr = AtlAxGetControl(::GetDlgItem(object->m_hWnd, static_cast<int>(entry->nControlID)), &control);
            FAILED(hr))
            return hr;
        if (HRESULT hr = sink->DispEventAdvise(control, entry->piid); FAILED(hr))
            return hr;
    }
    return S_OK;
}

}  // namespace ATL

#define BEGIN_SINK_MAP(_class)                                  \
    using _atl_event_classtype = _class;                        \
    static const ::ATL::_ATL_EVENT_ENTRY<_class>* _GetSinkMap() \
    {                                                           \
        static const ::ATL::_ATL_EVENT_ENTRY<_class> map[] = {
#define SINK_ENTRY_EX(id, iid, dispid, fn)                                      \
    {id, &iid, &::ATL::LocateDispEvent<_atl_event_classtype, id, &iid>, dispid, \
     &::ATL::CallSinkHandler<_atl_event_classtype, &_atl_event_classtype::fn>},
#define END_SINK_MAP()                  \
    {                                   \
        0, nullptr, nullptr, 0, nullptr \
    }                                   \
    }                                   \
    ;                                   \
    return map;                         \
    }
