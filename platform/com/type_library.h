// Type libraries: a description file of ours in place of a compiled type library, loaded with
// LoadTypeLib and written into the registry by RegisterTypeLib the way the system registers one.
//
// The description is text, one declaration per line; '#' starts a comment, texts are in double quotes:
//   library VEXAAXLib {4F81141F-17DB-4F8F-8CCD-3360F28DC55C} 1.2 0x409 win32 "VexaAx library"
//   import TRIDataProviders {7D2C3C53-BC56-489B-A834-B197FADEAF41} 1.0
//   interface IZLogging {B8E5C778-28B6-46F2-9A9C-6BEBED0ED8FB} oleautomation "provides logging..."
//   coclass VexaControl {3A8906B9-F5B2-4635-9486-96FCD3727310} "VexaControl Class"
// The library line comes first and once; "interface" takes the flags oleautomation and dual before its
// help text (both optional). Records, enumerations and methods are not described: they are the C++
// declarations of the library's header.
//
// RegisterTypeLib writes, under HKEY_CLASSES_ROOT:
//   TypeLib\{libid}\<major>.<minor>           = help text (the name when there is none)
//   TypeLib\{libid}\<major>.<minor>\FLAGS     = "0"
//   TypeLib\{libid}\<major>.<minor>\<lcid>\win32 = the path given
//   TypeLib\{libid}\<major>.<minor>\HELPDIR   = the help folder given (the path's folder when none)
//   Interface\{iid} = name, with ProxyStubClsid32 and TypeLib (= {libid}, value Version) for each
//   interface marked oleautomation or dual.
// Versions and the locale are written in hex ("1.2", "409").
#pragma once

#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

using LCID = DWORD;

enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };

struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};
using LPTLIBATTR = TLIBATTR*;

struct ITypeLib : IUnknown {
    // The number of interfaces and coclasses described.
    STDMETHOD_(UINT, GetTypeInfoCount)() = 0;
    // A new attribute record, released with ReleaseTLibAttr.
    STDMETHOD(GetLibAttr)(TLIBATTR** attributes) = 0;
    // index -1 is the library, 0 onwards its interfaces and coclasses in declared order; each out
    // parameter may be null. helpFile answers null (the descriptions carry no help file).
    STDMETHOD(GetDocumentation)(INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) = 0;
    STDMETHOD_(void, ReleaseTLibAttr)(TLIBATTR* attributes) = 0;

protected:
    ~ITypeLib() = default;
};
DEFINE_INTERFACE_IID(ITypeLib, "00020402-0000-0000-C000-000000000046");

// TYPE_E_CANTLOADLIBRARY when the file cannot be read or is no valid description.
HRESULT LoadTypeLib(LPCOLESTR file, ITypeLib** library);
// TYPE_E_REGISTRYACCESS when the registry cannot be written.
HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR fullPath, LPCOLESTR helpDir);
// Removes the locale's entry, and the version's key with the interfaces registered for it when no
// other locale is left; TYPE_E_REGISTRYACCESS when that version and locale are not registered.
HRESULT UnRegisterTypeLib(REFGUID libid, WORD majorVersion, WORD minorVersion, LCID lcid, SYSKIND syskind);

namespace platform {

struct TypeLibraryDescription {
    struct Type {
        enum class Kind { Interface, CoClass } kind;
        std::wstring name;
        GUID guid;
        bool oleAutomation = false;  // oleautomation or dual
        std::wstring help;
    };
    struct Import {
        std::wstring name;
        GUID guid;
        WORD major, minor;
    };

    std::wstring name;
    GUID guid{};
    WORD major = 0, minor = 0;
    LCID lcid = 0;
    SYSKIND syskind = SYS_WIN32;
    std::wstring help;
    std::vector<Import> imports;
    std::vector<Type> types;
};

// Reads a description; false (with a message naming the line) when it is not valid.
bool ParseTypeLibraryDescription(const std::wstring& text, TypeLibraryDescription& out, std::wstring* error = nullptr);

// A type library over a description (for a description held elsewhere than in a file).
HRESULT CreateTypeLib(const TypeLibraryDescription& description, ITypeLib** library);

}  // namespace platform
