/*
 * Looks up two USER32 functions on first use and keeps the pointers in one process-wide record.
 * Both wrappers go through the loader before calling, so a missing function becomes a false
 * result. The opacity helper builds on the attributes wrapper.
 */
#include "grid/LayeredWindowApi.h"

#include <algorithm>

#include "platform/modules/proc_address.h"
#include "platform/window/compositor.h"
#include "platform/window/window.h"

namespace {

using SetAttributesFunction = BOOL (*)(HWND, COLORREF, BYTE, DWORD);
using UpdateFunction = BOOL (*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

struct LayeredApi {
    SetAttributesFunction setAttributes = nullptr;
    UpdateFunction update = nullptr;
    bool available = true;
};

LayeredApi& Api()
{
    static LayeredApi api;
    return api;
}

}  // namespace

bool LoadLayeredWindowApi()
{
    LayeredApi& api = Api();
    if (!api.available)
        return false;
    if (api.setAttributes && api.update)
        return true;
    const HMODULE user32 = GetModuleHandleW(L"USER32.DLL");
    api.setAttributes = reinterpret_cast<SetAttributesFunction>(GetProcAddress(user32, "SetLayeredWindowAttributes"));
    api.update = reinterpret_cast<UpdateFunction>(GetProcAddress(user32, "UpdateLayeredWindow"));
    if (api.setAttributes && api.update)
        return true;
    // One missing function rules out both, even if the other was found.
    api.available = false;
    return false;
}

bool SetLayeredWindowAttributesSafe(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    // The loader runs first because the call below uses its pointer unchecked.
    if (!LoadLayeredWindowApi() || !IsWindow(hwnd))
        return false;
    return Api().setAttributes(hwnd, key, alpha, flags) != FALSE;
}

bool UpdateLayeredWindowSafe(HWND hwnd, HDC destination, POINT* position, SIZE* size, HDC source, POINT* sourcePoint,
                             COLORREF key, BLENDFUNCTION* blend, DWORD flags)
{
    if (!LoadLayeredWindowApi() || !IsWindow(hwnd))
        return false;
    return Api().update(hwnd, destination, position, size, source, sourcePoint, key, blend, flags) != FALSE;
}

bool SetWindowOpacityPercent(HWND hwnd, BYTE percent)
{
    // Capping keeps the result within a BYTE: 150 would otherwise give 382. The cast truncates, so
    // 50 percent becomes 127 and 100 becomes 255.
    const BYTE alpha = static_cast<BYTE>(std::min<int>(percent, 100) * 255.0 * 0.01);
    // With LWA_ALPHA alone the colour key of 0 is ignored. The window must already have the
    // WS_EX_LAYERED style.
    return SetLayeredWindowAttributesSafe(hwnd, 0, alpha, LWA_ALPHA);
}
