// IUnknown and IClassFactory, interface identifiers and the method-declaration macros.
//
// An interface is a struct of pure virtual methods derived from IUnknown (or from another interface),
// with no data, no virtual destructor and no overloads, so that its methods take the vtable slots in
// declaration order after QueryInterface, AddRef and Release. Its identifier is attached with
// DEFINE_INTERFACE_IID at global scope after the struct:
//
//   struct IZLogging : IUnknown { STDMETHOD(WriteLog)(...) = 0; };
//   DEFINE_INTERFACE_IID(IZLogging, "B8E5C778-28B6-46F2-9A9C-6BEBED0ED8FB");
//
// which defines IID_IZLogging and makes platform::IidOf<IZLogging>() answer it.
#pragma once

#include <type_traits>

#include "platform/core/guid.h"
#include "platform/core/hresult.h"
#include "platform/core/types.h"

#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define PURE = 0

namespace platform {

// A GUID from its 36-character text "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", at compile time.
consteval GUID GuidLiteral(const char (&text)[37])
{
    GUID g{};
    if (!ReadGuidDigits(text, g))
        throw "not a GUID";
    return g;
}

// Specialised for each interface by DEFINE_INTERFACE_IID; an interface without one does not compile.
template <typename I>
struct InterfaceIid;

template <typename I>
constexpr const IID& IidOf()
{
    return InterfaceIid<std::remove_cv_t<I>>::value;
}

}  // namespace platform

#define DEFINE_INTERFACE_IID(I, text)                             \
    template <>                                                   \
    struct platform::InterfaceIid<I> {                            \
        static constexpr IID value = platform::GuidLiteral(text); \
    };                                                            \
    inline constexpr IID IID_##I = platform::InterfaceIid<I>::value

// A named GUID constant (class ids, library ids).
#define DEFINE_GUID_CONSTANT(name, text) inline constexpr GUID name = platform::GuidLiteral(text)

// The interface id and the out pointer of a pointer variable, for QueryInterface-like calls.
#define IID_PPV_ARGS(pp) \
    ::platform::IidOf<std::remove_pointer_t<std::remove_reference_t<decltype(*(pp))>>>(), reinterpret_cast<void**>(pp)

struct IUnknown {
    STDMETHOD(QueryInterface)(REFIID riid, void** object) = 0;
    STDMETHOD_(ULONG, AddRef)() = 0;
    STDMETHOD_(ULONG, Release)() = 0;

    // The typed form: answers the interface Q of the object.
    template <typename Q>
    HRESULT QueryInterface(Q** object)
    {
        return QueryInterface(platform::IidOf<Q>(), reinterpret_cast<void**>(object));
    }

protected:
    ~IUnknown() = default;
};
DEFINE_INTERFACE_IID(IUnknown, "00000000-0000-0000-C000-000000000046");

using LPUNKNOWN = IUnknown*;

struct IClassFactory : IUnknown {
    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID riid, void** object) = 0;
    STDMETHOD(LockServer)(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};
DEFINE_INTERFACE_IID(IClassFactory, "00000001-0000-0000-C000-000000000046");
