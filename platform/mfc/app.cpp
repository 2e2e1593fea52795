/*
 * Keeps the state of the module: its application object, its instance and resource handles, and
 * the extension modules. A CWinApp records itself there when constructed, which must happen before
 * AfxDllProcessAttach, since that call runs the recorded object's InitInstance. Resource searches
 * try the resource handle and then the extensions in the order they were added. Window class names
 * are kept in a table of their own.
 */
#include "platform/mfc/app.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/resources/library.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_class.h"

namespace {

struct ModuleState {
    AFX_MODULE_STATE state;
    std::vector<HINSTANCE> extensions;
};

ModuleState& Module()
{
    // Made on first use, so a CWinApp that is a static of another file can reach it whatever the
    // order of initialisation.
    static ModuleState module;
    return module;
}

bool Holds(HINSTANCE module, LPCWSTR name, LPCWSTR type)
{
    const platform::ResourceFile* file = platform::FindResourceModule(module);
    // Only numeric names and types can be found; a string for either counts as not held.
    if (!file || !IS_INTRESOURCE(name) || !IS_INTRESOURCE(type))
        return false;
    const auto kind = static_cast<platform::ResourceType>(reinterpret_cast<ULONG_PTR>(type));
    return file->Find(kind, static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name))).has_value();
}

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) { Module().state.m_pCurrentWinApp = this; }

CWinApp::~CWinApp()
{
    // An application constructed later may have taken the place, and it then stays.
    if (Module().state.m_pCurrentWinApp == this)
        Module().state.m_pCurrentWinApp = nullptr;
}

CWinApp* AfxGetApp() { return Module().state.m_pCurrentWinApp; }

CWinThread* AfxGetThread() { return AfxGetApp(); }

BOOL AfxDllProcessAttach(HINSTANCE instance)
{
    AFX_MODULE_STATE& s = Module().state;
    s.m_hCurrentInstanceHandle = instance;
    // A resource handle set before the attach is kept.
    if (!s.m_hCurrentResourceHandle)
        s.m_hCurrentResourceHandle = instance;
    if (!s.m_pCurrentWinApp)
        return FALSE;
    s.m_pCurrentWinApp->m_hInstance = instance;
    return s.m_pCurrentWinApp->InitInstance();
}

void AfxDllProcessDetach()
{
    if (CWinApp* app = AfxGetApp())
        app->ExitInstance();
}

AFX_MODULE_STATE* AfxGetModuleState() { return &Module().state; }

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &Module().state; }

HINSTANCE AfxGetInstanceHandle() { return Module().state.m_hCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() { return Module().state.m_hCurrentResourceHandle; }

void AfxSetResourceHandle(HINSTANCE resources) { Module().state.m_hCurrentResourceHandle = resources; }

void AfxAddResourceModule(HINSTANCE resources)
{
    auto& extensions = Module().extensions;
    // A module added twice keeps its first place in the search, and one removal takes it out.
    if (std::find(extensions.begin(), extensions.end(), resources) == extensions.end())
        extensions.push_back(resources);
}

void AfxRemoveResourceModule(HINSTANCE resources)
{
    auto& extensions = Module().extensions;
    extensions.erase(std::remove(extensions.begin(), extensions.end(), resources), extensions.end());
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type)
{
    const HINSTANCE resources = AfxGetResourceHandle();
    if (Holds(resources, name, type))
        return resources;
    for (HINSTANCE module : Module().extensions)
        if (Holds(module, name, type))
            return module;
    // The answer alone does not tell that the resource exists: the resource handle also comes back
    // when nobody holds it.
    return resources;
}

LPCWSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    using Key = std::tuple<UINT, HCURSOR, HBRUSH, HICON>;
    // Entries of a std::map do not move when others are added and none is erased here, so the name
    // pointers handed out stay valid.
    static std::map<Key, std::wstring> names;
    const Key key{classStyle, cursor, background, icon};
    auto it = names.find(key);
    if (it != names.end())
        return it->second.c_str();
    wchar_t name[64];
    std::swprintf(name, 64, L"Afx:%x:%x:%x:%x", classStyle, HandleValue(cursor), HandleValue(background),
                  HandleValue(icon));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    // A failure is not recorded, so the next call with the same values tries again.
    if (!RegisterClassExW(&wc))
        return nullptr;
    return names.emplace(key, name).first->second.c_str();
}
