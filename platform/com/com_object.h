// Templates for the COM objects of a module: the object root with its reference count and interface map,
// the object classes that implement IUnknown over it (plain, without module lock, aggregated), the
// creators, the coclass base and the class factory; and PlainComObject, IUnknown of one interface for
// the objects made outside them.
//
//   class Counter : public CComObjectRootEx<CComSingleThreadModel>,
//                   public CComCoClass<Counter, &CLSID_Counter>,
//                   public ICounter {
//   public:
//       BEGIN_COM_MAP(Counter)
//           COM_INTERFACE_ENTRY(ICounter)
//       END_COM_MAP()
//       ...
//   };
//
// CComObject<Counter> is the object itself. IUnknown is answered with the first entry of the map. A
// coclass is aggregatable unless it says DECLARE_NOT_AGGREGATABLE: created inside an aggregate, its
// interfaces delegate their reference counting and queries to the outer object, and only its own
// (non-delegating) IUnknown is handed to the outer object.
//
// Every live CComObject and every server lock counts in the module's lock count, which is the
// module's own (hidden from other modules of the process).
#pragma once

#include <limits>
#include <new>

#include "platform/com/unknown.h"
#include "platform/core/sync.h"

// Module-local: every module of the process has its own copy of what follows, so no module ever runs
// another's (and counts in its lock count).
#pragma GCC visibility push(hidden)

namespace platform {

// The lock count of the module (executable or shared object) that this code is compiled into.
[[gnu::visibility("hidden")]] inline volatile LONG& ModuleLockCount()
{
    static volatile LONG count = 0;
    return count;
}
inline LONG ModuleLock() { return InterlockedIncrement(&ModuleLockCount()); }
inline LONG ModuleUnlock() { return InterlockedDecrement(&ModuleLockCount()); }

// One interface of a COM map: its id and the cast from the object to it.
struct ComMapEntry {
    const IID* iid;
    void* (*cast)(void* object);
};

}  // namespace platform

using _ATL_CREATORFUNC = HRESULT(void* outer, REFIID riid, void** object);

class CComSingleThreadModel {
public:
    static LONG Increment(LONG* p) { return ++*p; }
    static LONG Decrement(LONG* p) { return --*p; }
};

class CComMultiThreadModel {
public:
    static LONG Increment(LONG* p) { return InterlockedIncrement(p); }
    static LONG Decrement(LONG* p) { return InterlockedDecrement(p); }
};

using CComObjectThreadModel = CComSingleThreadModel;

class CComObjectRootBase {
public:
    // Run once after construction (with one reference held for its duration); a failure destroys the
    // object. FinalRelease runs when the object is destroyed.
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}
    void SetVoid(void*) {}

    ULONG OuterAddRef() { return m_pOuterUnknown->AddRef(); }
    ULONG OuterRelease() { return m_pOuterUnknown->Release(); }
    HRESULT OuterQueryInterface(REFIID riid, void** object) { return m_pOuterUnknown->QueryInterface(riid, object); }

    // Looks the interface up in the map (IUnknown is the first entry) and adds a reference through it.
    static HRESULT InternalQueryInterface(void* self, const platform::ComMapEntry* entries, REFIID riid, void** object)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        for (const platform::ComMapEntry* e = entries; e->iid; ++e) {
            if (riid == IID_IUnknown || riid == *e->iid) {
                *object = e->cast(self);
                static_cast<IUnknown*>(*object)->AddRef();
                return S_OK;
            }
        }
        return E_NOINTERFACE;
    }

    LONG m_dwRef = 0;
    IUnknown* m_pOuterUnknown = nullptr;
};

template <typename ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {
public:
    using _ThreadModel = ThreadModel;

    ULONG InternalAddRef() { return static_cast<ULONG>(ThreadModel::Increment(&m_dwRef)); }
    ULONG InternalRelease() { return static_cast<ULONG>(ThreadModel::Decrement(&m_dwRef)); }
};

// The COM map of a class: the interfaces QueryInterface answers, in order.
#define BEGIN_COM_MAP(x)                                                                 \
public:                                                                                  \
    using _ComMapClass = x;                                                              \
    IUnknown* GetUnknown() { return static_cast<IUnknown*>(_GetEntries()->cast(this)); } \
    HRESULT _InternalQueryInterface(REFIID riid, void** object)                          \
    {                                                                                    \
        return InternalQueryInterface(this, _GetEntries(), riid, object);                \
    }                                                                                    \
    static const ::platform::ComMapEntry* _GetEntries()                                  \
    {                                                                                    \
        static const ::platform::ComMapEntry entries[] = {
#define COM_INTERFACE_ENTRY(I)            \
    {&::platform::InterfaceIid<I>::value, \
     [](void* p) -> void* { return static_cast<I*>(static_cast<_ComMapClass*>(p)); }},
// An interface reached through one of the class's bases (for an interface inherited more than once).
#define COM_INTERFACE_ENTRY2(I, through)  \
    {&::platform::InterfaceIid<I>::value, \
     [](void* p) -> void* { return static_cast<I*>(static_cast<through*>(static_cast<_ComMapClass*>(p))); }},
// An interface id answered with the interface I.
#define COM_INTERFACE_ENTRY_IID(iid, I) \
    {&(iid), [](void* p) -> void* { return static_cast<I*>(static_cast<_ComMapClass*>(p)); }},
#define END_COM_MAP()    \
    {                    \
        nullptr, nullptr \
    }                    \
    }                    \
    ;                    \
    return entries;      \
    }

// IUnknown over the class's root, for the object classes below (Self is the object class).
template <typename Base, typename Self>
class CComObjectUnknown : public Base {
public:
    STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
    STDMETHOD_(ULONG, Release)() override
    {
        const ULONG count = this->InternalRelease();
        if (count == 0)
            delete static_cast<Self*>(this);
        return count;
    }
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        return this->_InternalQueryInterface(riid, object);
    }
    template <typename Q>
    HRESULT QueryInterface(Q** object)
    {
        return QueryInterface(platform::IidOf<Q>(), reinterpret_cast<void**>(object));
    }

protected:
    // Marks the object as going away (so that nothing revives it) and runs FinalRelease.
    void Destroying()
    {
        this->m_dwRef = -(std::numeric_limits<LONG>::max() / 2);
        this->FinalRelease();
    }
};

// The object, counted in the module's lock count.
template <typename Base>
class CComObject final : public CComObjectUnknown<Base, CComObject<Base>> {
public:
    explicit CComObject(void* = nullptr) { platform::ModuleLock(); }
    ~CComObject()
    {
        this->Destroying();
        platform::ModuleUnlock();
    }

    // A new object after FinalConstruct, with no reference held (the caller adds the first one);
    // E_OUTOFMEMORY or the FinalConstruct failure otherwise.
    static HRESULT CreateInstance(CComObject** object)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        auto* p = new (std::nothrow) CComObject();
        if (!p)
            return E_OUTOFMEMORY;
        p->SetVoid(nullptr);
        p->InternalAddRef();
        const HRESULT hr = p->FinalConstruct();
        p->InternalRelease();
        if (FAILED(hr))
            delete p;
        else
            *object = p;
        return hr;
    }
};

// An object that does not count in the module's lock count (class factories).
template <typename Base>
class CComObjectNoLock final : public CComObjectUnknown<Base, CComObjectNoLock<Base>> {
public:
    explicit CComObjectNoLock(void* = nullptr) {}
    ~CComObjectNoLock() { this->Destroying(); }
};

// The class inside an aggregate: its IUnknown methods go to the outer object.
template <typename Base>
class CComContainedObject : public Base {
public:
    explicit CComContainedObject(void* outer) { this->m_pOuterUnknown = static_cast<IUnknown*>(outer); }

    STDMETHOD_(ULONG, AddRef)() override { return this->OuterAddRef(); }
    STDMETHOD_(ULONG, Release)() override { return this->OuterRelease(); }
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override { return this->OuterQueryInterface(riid, object); }
    IUnknown* GetControllingUnknown() { return this->m_pOuterUnknown; }
};

// The object created inside an aggregate: its own IUnknown counts and answers the contained class's
// interfaces, which delegate to the outer object.
template <typename Contained>
class CComAggObject final : public IUnknown, public CComObjectRootEx<typename Contained::_ThreadModel> {
public:
    explicit CComAggObject(void* outer) : m_contained(outer) { platform::ModuleLock(); }
    ~CComAggObject()
    {
        this->m_dwRef = -(std::numeric_limits<LONG>::max() / 2);
        m_contained.FinalRelease();
        platform::ModuleUnlock();
    }

    HRESULT FinalConstruct() { return m_contained.FinalConstruct(); }
    void SetVoid(void* p) { m_contained.SetVoid(p); }

    STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
    STDMETHOD_(ULONG, Release)() override
    {
        const ULONG count = this->InternalRelease();
        if (count == 0)
            delete this;
        return count;
    }
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown) {
            *object = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        return m_contained._InternalQueryInterface(riid, object);
    }

    CComContainedObject<Contained> m_contained;
};

// Creates T (a CComObject, CComObjectNoLock or CComAggObject of a class) and answers its interface.
template <typename T>
class CComCreator {
public:
    static HRESULT CreateInstance(void* outer, REFIID riid, void** object)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        auto* p = new (std::nothrow) T(outer);
        if (!p)
            return E_OUTOFMEMORY;
        p->SetVoid(outer);
        p->InternalAddRef();
        HRESULT hr = p->FinalConstruct();
        p->InternalRelease();
        if (SUCCEEDED(hr))
            hr = p->QueryInterface(riid, object);
        if (FAILED(hr))
            delete p;
        return hr;
    }
};

template <HRESULT failure>
class CComFailCreator {
public:
    static HRESULT CreateInstance(void*, REFIID, void** object)
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        return failure;
    }
};

// The first creator without an outer object, the second inside an aggregate.
template <typename Plain, typename Aggregated>
class CComCreator2 {
public:
    static HRESULT CreateInstance(void* outer, REFIID riid, void** object)
    {
        return outer ? Aggregated::CreateInstance(outer, riid, object) : Plain::CreateInstance(outer, riid, object);
    }
};

// The class object of a coclass. Its creator function is handed over through SetVoid.
class CComClassFactory : public IClassFactory, public CComObjectRootEx<CComObjectThreadModel> {
public:
    BEGIN_COM_MAP(CComClassFactory)
        COM_INTERFACE_ENTRY(IClassFactory)
    END_COM_MAP()

    // CLASS_E_NOAGGREGATION when an aggregate asks for any interface but IUnknown.
    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer && riid != IID_IUnknown)
            return CLASS_E_NOAGGREGATION;
        return m_pfnCreateInstance ? m_pfnCreateInstance(outer, riid, object) : E_UNEXPECTED;
    }
    STDMETHOD(LockServer)(BOOL lock) override
    {
        if (lock)
            platform::ModuleLock();
        else
            platform::ModuleUnlock();
        return S_OK;
    }

    void SetVoid(void* creator) { m_pfnCreateInstance = reinterpret_cast<_ATL_CREATORFUNC*>(creator); }

    _ATL_CREATORFUNC* m_pfnCreateInstance = nullptr;
};

#define DECLARE_CLASSFACTORY() using _ClassFactoryCreatorClass = CComCreator<CComObjectNoLock<CComClassFactory>>;
#define DECLARE_AGGREGATABLE(x) \
    using _CreatorClass = CComCreator2<CComCreator<CComObject<x>>, CComCreator<CComAggObject<x>>>;
#define DECLARE_NOT_AGGREGATABLE(x) \
    using _CreatorClass = CComCreator2<CComCreator<CComObject<x>>, CComFailCreator<CLASS_E_NOAGGREGATION>>;

// The base of a creatable class: its class id, its creators and a class factory that creates it.
template <typename T, const CLSID* pclsid>
class CComCoClass {
public:
    DECLARE_CLASSFACTORY()
    DECLARE_AGGREGATABLE(T)

    static const CLSID& GetObjectCLSID() { return *pclsid; }

    template <typename Q>
    static HRESULT CreateInstance(IUnknown* outer, Q** object)
    {
        return T::_CreatorClass::CreateInstance(outer, platform::IidOf<Q>(), reinterpret_cast<void**>(object));
    }
    template <typename Q>
    static HRESULT CreateInstance(Q** object)
    {
        return T::_CreatorClass::CreateInstance(nullptr, platform::IidOf<Q>(), reinterpret_cast<void**>(object));
    }
};

#pragma GCC visibility pop

// Not module-local: a plain object keeps nothing of its module's, and the classes of hosts and tests
// that derive from it are not hidden.
namespace platform {

// Who ends a PlainComObject: the object itself at its last Release, or the code that owns it (and
// reads its count), in which case the count only counts.
enum class ComLifetime { DeletesItself, OwnedByItsUser };

// IUnknown for an object made with its own constructor outside a module's class objects (a host's
// objects, the fakes of tests): it answers IUnknown and its one interface I through the object root's
// map lookup, and counts its references, starting at `references` (1 for an object handed out as it
// is created). One that deletes itself does so at its last Release, through the virtual destructor.
// It does not count in the module's lock count.
template <typename I, ComLifetime lifetime = ComLifetime::DeletesItself>
class PlainComObject : public I {
public:
    explicit PlainComObject(ULONG references = 0) : references_(references) {}
    PlainComObject(const PlainComObject&) = delete;
    PlainComObject& operator=(const PlainComObject&) = delete;

    // The typed form of QueryInterface stays reachable beside the override.
    using I::QueryInterface;
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        // On the stack: a static copy would be shared between the modules that use it.
        constexpr ComMapEntry entries[] = {
            {&IidOf<I>(), [](void* p) -> void* { return static_cast<I*>(static_cast<PlainComObject*>(p)); }},
            {nullptr, nullptr}};
        return CComObjectRootBase::InternalQueryInterface(static_cast<void*>(this), entries, riid, object);
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override
    {
        const ULONG left = --references_;
        if constexpr (lifetime == ComLifetime::DeletesItself) {
            if (left == 0)
                delete this;
        }
        return left;
    }

    ULONG References() const { return references_; }

protected:
    virtual ~PlainComObject() = default;

private:
    ULONG references_;
};

}  // namespace platform
