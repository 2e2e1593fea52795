// The class library's COM class objects: a COleObjectFactory per class the module serves through the
// class library (here: property pages), their registry keys, the class-object lookup of the module's
// DllGetClassObject and the "no object alive" test of its DllCanUnloadNow; and COlePropertyPage, a
// property page over a dialog template (the host asks for it by class id; this layer never shows it).
#pragma once

#include <string>

#include "platform/com/unknown.h"
#include "platform/core/guid.h"
#include "platform/core/handles.h"
#include "platform/mfc/cmd_target.h"

class COleObjectFactory : public CCmdTarget {
public:
    // Joins the module's list of factories; progId may be null.
    COleObjectFactory(REFCLSID clsid, LPCWSTR progId);
    ~COleObjectFactory() override;
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    REFCLSID GetClassID() const { return clsid_; }
    const std::wstring& GetProgID() const { return progId_; }

    // Writes (TRUE) or removes (FALSE) the class's registry keys; FALSE when the registry refuses.
    virtual BOOL UpdateRegistry(BOOL doRegister) = 0;
    // Every factory of the module in turn; FALSE at the first that fails.
    static BOOL UpdateRegistryAll(BOOL doRegister);

    // The class object (IClassFactory) of the factory for the class id; CLASS_E_CLASSNOTAVAILABLE when
    // no factory of the module serves it, E_POINTER for a null out pointer.
    static HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object);
    // How many objects made by the factories are alive.
    static LONG AliveObjects();

protected:
    // A new object of the class as its IUnknown with one reference; null when it cannot be made.
    virtual IUnknown* OnCreateObject();

private:
    friend class OleFactoryClassObject;
    CLSID clsid_;
    std::wstring progId_;
};

// Registers a property page class: HKCR\CLSID\{clsid} with the type name (string typeNameId of the
// resource module), InprocServer32 (the module's path, apartment-threaded) and ProgID when given, and
// HKCR\<progId>\CLSID. FALSE when the registry refuses.
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE resources, REFCLSID clsid, UINT typeNameId, LPCWSTR progId,
                                     const std::wstring& modulePath);
// Removes HKCR\CLSID\{clsid} with all below it, and HKCR\<progId> when a ProgID is given; TRUE also
// when nothing was registered.
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCWSTR progId);

// The module's DllGetClassObject and DllCanUnloadNow answers of the class library.
HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
HRESULT AfxDllCanUnloadNow();

// A property page over a dialog template with a caption text. It is created as an object of its class
// and counts as alive while referenced; this layer makes no window for it.
class COlePropertyPage : public CCmdTarget {
public:
    COlePropertyPage(UINT dialogId, UINT captionId) : dialogId_(dialogId), captionId_(captionId) {}
    UINT GetDialogID() const { return dialogId_; }
    UINT GetCaptionID() const { return captionId_; }
    // The page's data exchange; the base only post-processes (nothing to do without controls).
    virtual void DoDataExchange(void* exchange) {}

private:
    UINT dialogId_;
    UINT captionId_;
};
