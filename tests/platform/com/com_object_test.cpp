/*
 * Exercises the object side of the COM layer: interface maps, reference counts, aggregation, class
 * factories, CComPtr and the plain objects of one interface. Both is the object under test for the
 * mapped kind, and OuterObject wraps one to show that counting and queries pass to the outer
 * object. The hooks of Both report through file-wide variables, which the tests set before
 * creation and read afterwards. Lifetimes are judged by those variables, by the counts and by the
 * module's lock count, measured as a difference from its value at the start.
 */
#include <gtest/gtest.h>

#include "platform/com/com.h"

namespace {

struct IFirst : IUnknown {
    STDMETHOD(First)(LONG* out) = 0;

protected:
    // Protected and not virtual: an object cannot be deleted through an interface pointer, so
    // callers have to use Release.
    ~IFirst() = default;
};
struct ISecond : IUnknown {
    STDMETHOD(Second)(LONG* out) = 0;

protected:
    ~ISecond() = default;
};
struct IOuter : IUnknown {
    STDMETHOD(Outer)() = 0;

protected:
    ~IOuter() = default;
};

}  // namespace

DEFINE_INTERFACE_IID(IFirst, "A1A1A1A1-0000-4000-8000-000000000001");
DEFINE_INTERFACE_IID(ISecond, "A1A1A1A1-0000-4000-8000-000000000002");
DEFINE_INTERFACE_IID(IOuter, "A1A1A1A1-0000-4000-8000-000000000003");
DEFINE_GUID_CONSTANT(CLSID_Both, "A1A1A1A1-0000-4000-8000-0000000000C1");

namespace {

int finalReleases = 0;
// What the next FinalConstruct returns. A test sets it before creating the object to force a
// failure.
HRESULT constructResult = S_OK;
// Starts at a value that no reference count takes, so a hook that has not run can be told apart.
LONG countDuringConstruct = -1;

// The order of the map has a meaning: the first entry, IFirst, is also the answer to a query for
// IUnknown.
class Both : public CComObjectRootEx<CComSingleThreadModel>,
             public CComCoClass<Both, &CLSID_Both>,
             public IFirst,
             public ISecond {
public:
    BEGIN_COM_MAP(Both)
        COM_INTERFACE_ENTRY(IFirst)
        COM_INTERFACE_ENTRY(ISecond)
    END_COM_MAP()

    HRESULT FinalConstruct()
    {
        countDuringConstruct = m_dwRef;
        return constructResult;
    }
    void FinalRelease() { ++finalReleases; }

    STDMETHOD(First)(LONG* out) override
    {
        *out = 1;
        return S_OK;
    }
    STDMETHOD(Second)(LONG* out) override
    {
        *out = 2;
        return S_OK;
    }
};

// An object that aggregates a Both and hands out its interfaces as its own.
class OuterObject final : public IOuter {
public:
    // Answers its own interfaces first and passes other ids to the inner object's own IUnknown.
    // The reference taken there lands on this object, because the inner interfaces delegate their
    // counting. IUnknown must be caught here, or a caller would get the inner object's identity
    // instead of this one's.
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override
    {
        if (riid == IID_IUnknown || riid == IID_IOuter) {
            *object = static_cast<IOuter*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return inner ? inner->QueryInterface(riid, object) : E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references; }
    STDMETHOD_(ULONG, Release)() override
    {
        if (--references > 0)
            return references;
        // The inner object is let go while this one still exists. The result below is a constant
        // because members may not be read after the delete.
        inner.Release();
        delete this;
        return 0;
    }
    STDMETHOD(Outer)() override { return S_OK; }

    // Starts at 0, so whoever creates the object must call AddRef before handing it on.
    ULONG references = 0;
    CComPtr<IUnknown> inner;
};

class ComObjects : public ::testing::Test {
protected:
    // Both variables outlive a test, so they are reset here to keep one test's failure code or
    // count out of the next.
    void SetUp() override
    {
        finalReleases = 0;
        constructResult = S_OK;
    }
};

TEST_F(ComObjects, CountsReferencesAndAnswersIUnknownWithTheFirstInterface)
{
    const LONG locks = platform::ModuleLockCount();
    CComPtr<IFirst> first;
    ASSERT_EQ(Both::CreateInstance(&first.p), S_OK);
    EXPECT_EQ(countDuringConstruct, 1);  // FinalConstruct runs with one reference held
    EXPECT_EQ(platform::ModuleLockCount(), locks + 1);

    CComQIPtr<ISecond> second(first.p);
    ASSERT_TRUE(second);
    LONG v = 0;
    second->Second(&v);
    EXPECT_EQ(v, 2);
    CComPtr<IUnknown> viaFirst, viaSecond;
    ASSERT_EQ(first->QueryInterface(IID_PPV_ARGS(&viaFirst.p)), S_OK);
    ASSERT_EQ(second->QueryInterface(IID_PPV_ARGS(&viaSecond.p)), S_OK);
    // COM compares objects by their IUnknown pointer, so a query through either interface has to
    // give the same one.
    EXPECT_EQ(viaFirst.p, viaSecond.p);  // one identity
    EXPECT_EQ(static_cast<void*>(viaFirst.p), static_cast<void*>(first.p));

    // Starts non-null to show that a failed query clears the result.
    void* none = &v;
    EXPECT_EQ(first->QueryInterface(IID_IOuter, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(first->QueryInterface(IID_IOuter, nullptr), E_POINTER);

    // Four pointers hold the object: first, second, viaFirst and viaSecond. FinalRelease must not
    // run until the fourth lets go.
    first.Release();
    second.Release();
    viaSecond.Release();
    EXPECT_EQ(finalReleases, 0);
    viaFirst.Release();
    EXPECT_EQ(finalReleases, 1);
    EXPECT_EQ(platform::ModuleLockCount(), locks);
}

TEST_F(ComObjects, AFailedFinalConstructDestroysTheObject)
{
    constructResult = E_ACCESSDENIED;
    const LONG locks = platform::ModuleLockCount();
    // An arbitrary non-null value that is never dereferenced; it shows that the failed creation
    // overwrites the pointer with null.
    IFirst* first = reinterpret_cast<IFirst*>(&constructResult);
    EXPECT_EQ(Both::CreateInstance(&first), E_ACCESSDENIED);
    EXPECT_EQ(first, nullptr);
    // FinalRelease runs even after FinalConstruct has failed, so it must cope with an object that
    // was only partly set up.
    EXPECT_EQ(finalReleases, 1);
    EXPECT_EQ(platform::ModuleLockCount(), locks);
}

TEST_F(ComObjects, AnAggregatedObjectDelegatesToItsOuterObject)
{
    auto* outer = new OuterObject();
    // Held before the inner object is made. At a count of 0, a passing AddRef and Release during
    // creation would delete the outer object.
    outer->AddRef();
    // Asks for IID_IUnknown because with an outer object this gives the inner object's own,
    // non-delegating IUnknown, the one pointer that controls the inner lifetime.
    ASSERT_EQ(Both::_CreatorClass::CreateInstance(static_cast<IUnknown*>(outer), IID_IUnknown,
                                                  reinterpret_cast<void**>(&outer->inner.p)),
              S_OK);

    // The inner object's interfaces count on the outer object and find the outer's interfaces.
    CComPtr<IFirst> first;
    ASSERT_EQ(outer->QueryInterface(IID_PPV_ARGS(&first.p)), S_OK);
    // One reference from the test and one from first. The stored inner pointer adds none,
    // otherwise the two objects would keep each other alive.
    EXPECT_EQ(outer->references, 2);
    CComPtr<IOuter> back;
    ASSERT_EQ(first->QueryInterface(IID_PPV_ARGS(&back.p)), S_OK);
    EXPECT_EQ(static_cast<IOuter*>(back), static_cast<IOuter*>(outer));
    EXPECT_EQ(outer->references, 3);
    back.Release();
    first.Release();
    EXPECT_EQ(finalReleases, 0);
    // The count falls from 3 through back and first to 1, and this call takes it to 0.
    outer->Release();  // the outer object releases the inner one
    EXPECT_EQ(finalReleases, 1);
}

TEST_F(ComObjects, TheClassFactoryRefusesAggregationForOtherInterfaces)
{
    CComPtr<IClassFactory> factory;
    // The class factory is itself made by a creator function. Its first argument, normally an
    // outer object, here carries the function the factory will call to make a Both.
    ASSERT_EQ(
        Both::_ClassFactoryCreatorClass::CreateInstance(reinterpret_cast<void*>(&Both::_CreatorClass::CreateInstance),
                                                        IID_IClassFactory, reinterpret_cast<void**>(&factory.p)),
        S_OK);
    IUnknown* outer = factory;  // any object stands for an outer one here
    void* object = nullptr;
    EXPECT_EQ(factory->CreateInstance(outer, IID_IFirst, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    CComPtr<ISecond> second;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&second.p)), S_OK);
    // Read after the factory and second exist, so the difference below comes from LockServer
    // alone.
    const LONG locks = platform::ModuleLockCount();
    factory->LockServer(TRUE);
    EXPECT_EQ(platform::ModuleLockCount(), locks + 1);
    factory->LockServer(FALSE);
}

TEST_F(ComObjects, CComPtrHoldsOneReference)
{
    CComObject<Both>* raw = nullptr;
    ASSERT_EQ(CComObject<Both>::CreateInstance(&raw), S_OK);
    // This form of creation returns an object with no references. The first CComPtr takes it to 1;
    // until then nothing would release it.
    EXPECT_EQ(raw->m_dwRef, 0);
    {
        CComPtr<IFirst> a(raw);
        CComPtr<IFirst> b = a;
        CComPtr<IFirst> c = std::move(b);
        // The holders are a and c; the move emptied b without touching the count.
        EXPECT_EQ(raw->m_dwRef, 2);
        c = a;  // the same object: no change
        EXPECT_EQ(raw->m_dwRef, 2);
        IFirst* out = nullptr;
        // CopyTo adds a reference for the caller, making 3. Attach then takes that reference over
        // without counting again, so it stays at 3.
        a.CopyTo(&out);
        EXPECT_EQ(raw->m_dwRef, 3);
        CComPtr<IFirst> adopted;
        adopted.Attach(out);
        EXPECT_EQ(raw->m_dwRef, 3);
        *&c = nullptr;  // the out-parameter form releases first
        EXPECT_EQ(raw->m_dwRef, 2);
    }
    // At the end of the block a and adopted dropped the last two references. The object is gone
    // and raw must not be used from here on.
    EXPECT_EQ(finalReleases, 1);
}

// A plain object of one interface that notes its destruction.
class PlainFirst final : public platform::PlainComObject<IFirst> {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the object.
    PlainFirst(ULONG references, bool& destroyed) : PlainComObject(references), destroyed_(destroyed) {}
    STDMETHOD(First)(LONG* out) override
    {
        *out = 1;
        return S_OK;
    }

private:
    // Private, so outside code can neither delete the object nor place it on the stack; it ends
    // through Release.
    ~PlainFirst() override { destroyed_ = true; }
    bool& destroyed_;
};

// Its count starts at 0 and reaching 0 again does not delete it, so it may live on the stack as
// long as it outlasts its users.
class OwnedSecond final : public platform::PlainComObject<ISecond, platform::ComLifetime::OwnedByItsUser> {
public:
    STDMETHOD(Second)(LONG* out) override
    {
        *out = 2;
        return S_OK;
    }
};

TEST_F(ComObjects, APlainObjectAnswersItsOneInterfaceAndDeletesItselfAtItsLastRelease)
{
    const LONG locks = platform::ModuleLockCount();
    bool destroyed = false;
    auto* plain = new PlainFirst(1, destroyed);  // handed out with its first reference
    // Unlike a Both, a plain object does not add to the module's lock count.
    EXPECT_EQ(platform::ModuleLockCount(), locks);

    CComPtr<IUnknown> unknown;
    ASSERT_EQ(plain->QueryInterface(IID_PPV_ARGS(&unknown.p)), S_OK);
    CComPtr<IFirst> first;
    ASSERT_EQ(plain->QueryInterface(&first.p), S_OK);  // the typed form
    EXPECT_EQ(static_cast<void*>(unknown.p), static_cast<void*>(first.p));
    // The creator's reference plus one from each successful query: 1 + 2 = 3. The refused queries
    // below leave it there.
    EXPECT_EQ(plain->References(), 3u);
    void* none = &destroyed;
    EXPECT_EQ(plain->QueryInterface(IID_ISecond, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(plain->QueryInterface(IID_IFirst, nullptr), E_POINTER);
    EXPECT_EQ(plain->References(), 3u);

    unknown.Release();
    first.Release();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(plain->Release(), 0u);
    // Read from the test's own variable, because plain points to freed memory after its last
    // Release.
    EXPECT_TRUE(destroyed);
}

TEST_F(ComObjects, AnOwnedPlainObjectOnlyCountsItsReferences)
{
    OwnedSecond owned;
    CComPtr<ISecond> second;
    ASSERT_EQ(owned.QueryInterface(&second.p), S_OK);
    EXPECT_EQ(owned.References(), 1u);
    second.Release();
    EXPECT_EQ(owned.References(), 0u);
    LONG v = 0;
    EXPECT_EQ(owned.Second(&v), S_OK);  // still alive: its owner ends it
    EXPECT_EQ(v, 2);
}

}  // namespace
