/*
 * Checks how a class object registered in the process is found, matched by context and let go, and
 * how the free-threaded marshaler joins an outer object. One counting factory plays both the
 * registered class object and the outer object. Its reference count shows who holds it, and its
 * creation counter shows whether a request reached it. The factories live on the test's stack, so
 * references to them have to be given back before the test ends.
 */
#include <gtest/gtest.h>

#include "platform/com/com.h"

namespace {

DEFINE_GUID_CONSTANT(CLSID_Served, "5B0C3B52-1D6E-4C43-9A11-2A5E2B8C0F10");

// A class object that creates nothing but counts what is asked of it.
class CountingFactory final : public platform::PlainComObject<IClassFactory, platform::ComLifetime::OwnedByItsUser> {
public:
    STDMETHOD(CreateInstance)(IUnknown*, REFIID, void** object) override
    {
        ++created;
        *object = nullptr;
        // Doubles as a marker: when CoCreateInstance returns this code, the request came through
        // to this factory.
        return E_NOTIMPL;
    }
    STDMETHOD(LockServer)(BOOL) override { return S_OK; }

    int created = 0;
};

TEST(ClassObjectsTest, ARegisteredClassObjectIsFoundBeforeTheRegistryAndLetGoOnRevoke)
{
    CountingFactory factory;
    DWORD cookie = 0;
    EXPECT_EQ(CoRegisterClassObject(CLSID_Served, nullptr, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
              E_INVALIDARG);
    ASSERT_EQ(CoRegisterClassObject(CLSID_Served, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(factory.References(), 1u);

    // A server out of process is served in process; a context without it is not.
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_Served, nullptr, CLSCTX_ALL, IID_IUnknown, &object), E_NOTIMPL);
    EXPECT_EQ(factory.created, 1);
    // The factory was registered for CLSCTX_LOCAL_SERVER alone. This context does not include it,
    // so the lookup moves on to the registry, which has no such class.
    EXPECT_EQ(CoCreateInstance(CLSID_Served, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(factory.created, 1);

    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(factory.References(), 0u);
    // A cookie is good for one revoke.
    EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
    EXPECT_EQ(CoCreateInstance(CLSID_Served, nullptr, CLSCTX_ALL, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
}

TEST(ClassObjectsTest, TheFreeThreadedMarshalerAnswersIMarshalForItsOuterObject)
{
    CountingFactory outer;
    IUnknown* inner = nullptr;
    ASSERT_EQ(CoCreateFreeThreadedMarshaler(&outer, &inner), S_OK);
    IMarshal* marshal = nullptr;
    ASSERT_EQ(inner->QueryInterface(&marshal), S_OK);
    // The marshal face counts in the outer object and finds the outer object's interfaces.
    EXPECT_EQ(outer.References(), 1u);
    IClassFactory* factory = nullptr;
    EXPECT_EQ(marshal->QueryInterface(&factory), S_OK);
    // The same address shows that the query went to the outer object.
    EXPECT_EQ(factory, &outer);
    factory->Release();
    marshal->Release();
    EXPECT_EQ(outer.References(), 0u);
    // The inner object keeps a count apart from the outer one, here just the creator's reference.
    EXPECT_EQ(inner->Release(), 0u);
    EXPECT_EQ(CoCreateFreeThreadedMarshaler(&outer, nullptr), E_POINTER);
    EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);
}

}  // namespace
