/*
 * Implements the control host window around two process-wide maps, one from class id to factory
 * and one from host window to the object it holds. Creating a host turns its window text into a
 * class id, runs the factory and stores the object, which AtlAxGetControl then hands out until the
 * window is destroyed. The window class and the control's factory must both be registered before a
 * host is created.
 */
#include "platform/atl/atl_ax_host.h"

#include <map>
#include <string>
#include <unordered_map>

#include "platform/window/window.h"

namespace ATL {
namespace {

// A function-local static is built on first use, so a control may register from another file's
// static initialiser.
std::unordered_map<GUID, AxControlFactory>& Factories()
{
    static std::unordered_map<GUID, AxControlFactory> factories;
    return factories;
}

struct Hosted {
    CComPtr<IUnknown> object;
};

std::map<HWND, Hosted>& Hosts()
{
    static std::map<HWND, Hosted> hosts;
    return hosts;
}

// A leading brace marks a CLSID text and other text is taken as a ProgID. An empty name fails.
bool ClassOf(const std::wstring& name, CLSID& clsid)
{
    if (!name.empty() && name.front() == L'{')
        return SUCCEEDED(CLSIDFromString(name.c_str(), &clsid));
    return !name.empty() && SUCCEEDED(CLSIDFromProgID(name.c_str(), &clsid));
}

// The control's window: the host's first child.
void FitControl(HWND host)
{
    RECT client;
    GetClientRect(host, &client);
    if (HWND control = GetWindow(host, GW_CHILD))
        MoveWindow(control, 0, 0, client.right, client.bottom, TRUE);
}

LRESULT CALLBACK HostProc(HWND host, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        CLSID clsid{};
        // Answering -1 to WM_CREATE makes the window's creation fail, so the creator gets a null
        // handle.
        if (!ClassOf(cs->lpszName ? cs->lpszName : L"", clsid))
            return -1;
        const auto it = Factories().find(clsid);
        if (it == Factories().end())
            return -1;
        const auto* creation = static_cast<const AxHostCreation*>(cs->lpCreateParams);
        CComPtr<IUnknown> object;
        const AxControlFactory factory = it->second;  // the factory may register others
        if (!factory(host, creation ? creation->initData : std::span<const std::uint8_t>{}, object) || !object)
            return -1;
        // Stored only once the factory has succeeded; until then AtlAxGetControl answers E_FAIL
        // for this host.
        Hosts()[host].object = object;
        return 0;
    }
    case WM_SIZE:
        FitControl(host);
        return 0;
    case WM_SETFOCUS:
        if (HWND control = GetWindow(host, GW_CHILD))
            SetFocus(control);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the control covers the host
    case WM_NCDESTROY:
        // WM_NCDESTROY arrives after the child windows are gone, so the host's reference to the
        // object outlasts the control's window.
        Hosts().erase(host);
        break;
    default:
        break;
    }
    return DefWindowProcW(host, message, wParam, lParam);
}

}  // namespace

void AtlAxRegisterControl(REFCLSID clsid, AxControlFactory factory)
{
    // Registering a class id again replaces its factory. Hosts that already exist keep their
    // objects either way.
    if (factory)
        Factories()[clsid] = std::move(factory);
    else
        Factories().erase(clsid);
}

BOOL AtlAxWinInit() { return platform::RegisterSystemClass(CAxWindowClassName, CS_DBLCLKS, HostProc) != 0; }

HRESULT AtlAxGetControl(HWND host, IUnknown** control)
{
    if (!control)
        return E_POINTER;
    *control = nullptr;
    const auto it = Hosts().find(host);
    if (it == Hosts().end() || !it->second.object)
        return E_FAIL;
    *control = it->second.object;
    (*control)->AddRef();
    return S_OK;
}

}  // namespace ATL
