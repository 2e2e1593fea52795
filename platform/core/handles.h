// Handle types. A handle is an opaque value that fits in 32 bits; the facility that hands it out maps it
// to its object through a HandleTable. Handles are never dereferenced.
#pragma once

#include "platform/core/types.h"

#define DECLARE_HANDLE(name) \
    struct name##__ {        \
        int unused;          \
    };                       \
    typedef struct name##__* name

using HANDLE = void*;
using HGDIOBJ = void*;

DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HACCEL);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HHOOK);
DECLARE_HANDLE(HDWP);
DECLARE_HANDLE(HIMAGELIST);
DECLARE_HANDLE(HTHEME);

using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;

// The 32-bit value of a handle, and a handle from a 32-bit value (the host passes window handles as
// 32-bit integers).
template <typename H>
inline std::uint32_t HandleValue(H h)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(h));
}
template <typename H>
inline H HandleFromValue(std::uint32_t v)
{
    return reinterpret_cast<H>(static_cast<std::uintptr_t>(v));
}
