// The template library's module and its argument helpers: the module's instance (the instance its window
// classes are registered for) and its resource instance (the resource module its dialog templates are
// read from), and the small unions that let one argument take a rectangle or its address, a menu or a
// control id, a text or a resource id.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/core/types.h"

namespace ATL {

class CAtlBaseModule {
public:
    HINSTANCE GetModuleInstance() const { return instance_; }
    HINSTANCE GetResourceInstance() const { return resourceInstance_; }
    // Answers the previous value.
    HINSTANCE SetModuleInstance(HINSTANCE instance);
    HINSTANCE SetResourceInstance(HINSTANCE instance);

private:
    HINSTANCE instance_ = nullptr;
    HINSTANCE resourceInstance_ = nullptr;
};

// The process's module: there is one template-library module per process.
extern CAtlBaseModule _AtlBaseModule;

// A rectangle given by reference or by address (null: the window's default rectangle).
class _U_RECT {
public:
    _U_RECT(const RECT* rect) : m_lpRect(rect) {}
    _U_RECT(const RECT& rect) : m_lpRect(&rect) {}
    const RECT* m_lpRect;
};

// A menu handle or a child window's control id.
class _U_MENUorID {
public:
    _U_MENUorID(HMENU menu) : m_hMenu(menu) {}
    _U_MENUorID(UINT id) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))) {}
    _U_MENUorID(int id) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<UINT>(id)))) {}
    HMENU m_hMenu;
};

// A text or a resource id (MAKEINTRESOURCE).
class _U_STRINGorID {
public:
    _U_STRINGorID(LPCWSTR text) : m_lpstr(text) {}
    _U_STRINGorID(UINT id) : m_lpstr(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(id))) {}
    LPCWSTR m_lpstr;
};

}  // namespace ATL
