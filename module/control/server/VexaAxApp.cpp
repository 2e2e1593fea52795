#include "module/control/server/VexaAxApp.h"

#include <dlfcn.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <filesystem>

#include "module/control/VexaControl.h"
#include "platform/atl/atl_base.h"
#include "platform/com/co_create.h"
#include "platform/core/text.h"
#include "platform/gdi/gdi.h"
#include "platform/gridkit/grid_init.h"
#include "platform/resources/library.h"
#include "tools/TPComboVisual.h"

CComModule _Module;

BEGIN_OBJECT_MAP(ObjectMapEntries)
    OBJECT_ENTRY(CLSID_VexaControl, VexaControl)
END_OBJECT_MAP()

namespace {

// The kit's factory of cell controls; the kit owns it.
class VexaGridControlFactory final : public CGXControlFactory {};

// The resource module beside this module (InprocServer32 names this module by its absolute path, so
// its folder is known); null when it is not there.
HMODULE LoadResourcesBesideModule()
{
    const std::filesystem::path module(platform::Utf8FromWide(platform::ModulePathOfAddress(&_Module)));
    const std::wstring resources = platform::WideFromUtf8((module.parent_path() / "VexaRes.dll").string());
    return LoadLibraryExW(resources.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

HMODULE resources = nullptr;
bool started = false;

}  // namespace

HRESULT VexaControl::UpdateRegistry(BOOL doRegister) { return _Module.UpdateRegistryFromResource(124, doRegister); }

BOOL CVexaAxApp::InitInstance()
{
    const BOOL base = COleControlModule::InitInstance();
    if (FAILED(_Module.Init(ObjectMapEntries, m_hInstance, &LIBID_VEXAAXLib)))
        return FALSE;
    resources = LoadResourcesBesideModule();
    if (resources) {
        AfxSetResourceHandle(resources);
        ATL::_AtlBaseModule.SetResourceInstance(resources);
    }
    GXInit(1536, new VexaGridControlFactory, nullptr, nullptr);
    xercesc::XMLPlatformUtils::Initialize();
    started = true;
    return base;
}

int CVexaAxApp::ExitInstance()
{
    if (!started)
        return COleControlModule::ExitInstance();
    started = false;
    GXTerminate();
    xercesc::XMLPlatformUtils::Terminate();
    // The combo skins are bitmaps of the platform's drawing layer: released while it still runs.
    ReleaseCachedBitmaps();
    _Module.Term();
    if (resources) {
        if (ATL::_AtlBaseModule.GetResourceInstance() == resources)
            ATL::_AtlBaseModule.SetResourceInstance(nullptr);
        if (AfxGetResourceHandle() == resources)
            AfxSetResourceHandle(nullptr);
        FreeLibrary(resources);
        resources = nullptr;
    }
    return COleControlModule::ExitInstance();
}

namespace {

CVexaAxApp theApp;

// The loader's entry: made after the module's statics above, it starts the application; the module
// ends it before its statics go.
struct LoaderEntry {
    LoaderEntry()
    {
        // The platform state the end touches (GDI objects, resource modules) is made first, so that it
        // is destroyed after the module has ended.
        DeleteObject(nullptr);
        FreeLibrary(nullptr);
        Dl_info info{};
        dladdr(&_Module, &info);
        AfxDllProcessAttach(static_cast<HINSTANCE>(info.dli_fbase));
    }
    ~LoaderEntry() { AfxDllProcessDetach(); }
} loaderEntry;

}  // namespace
