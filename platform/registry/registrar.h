// The registrar: applies a registry script, in registration or unregistration mode.
//
// A script is a list of root keys (HKCR, HKCU, HKLM, HKU, HKCC or their HKEY_... names), each with a
// block of keys in braces:
//
//   HKCR
//   {
//       NoRemove CLSID
//       {
//           ForceRemove {3A8906B9-F5B2-4635-9486-96FCD3727310} = s 'VexaControl Class'
//           {
//               InprocServer32 = s '%MODULE%'
//               {
//                   val ThreadingModel = s 'Apartment'
//               }
//           }
//       }
//   }
//
// Words, quoted texts and the punctuation "{", "}" and "=" are separated by white space. A key is a
// name, optionally "= <value>" (its default value) and optionally a block of sub-keys and
// "val <name> = <value>" named values. A value is "s '<text>'" (REG_SZ) or "d '<number>'" (REG_DWORD,
// decimal or 0x hex). Names are words or quoted in single quotes ('' is a quote inside quotes);
// the words val, ForceRemove, NoRemove, s and d are keywords only when not quoted. "%NAME%" in a name or a
// text is replaced by the value given to AddReplacement (case of NAME ignored) and "%%" by "%"; the
// replacement is taken as it stands, so a path with quotes or percent signs cannot change the script.
//
// Registration creates every key and writes every value; a ForceRemove key is first deleted with all
// below it. Unregistration deletes a ForceRemove key with all below it; it never deletes a NoRemove key
// or its values but unregisters the keys of its block; any other key has the keys of its block
// unregistered and its named values deleted, and is then deleted when no sub-key is left. Keys that do
// not exist are passed over.
//
// The whole script is read before anything is written: a script with an error (E_INVALIDARG) changes
// nothing. A registry that cannot be saved is put back as it was (HRESULT_FROM_WIN32 of the error).
#pragma once

#include <map>
#include <string>

#include "platform/core/hresult.h"
#include "platform/core/types.h"
#include "platform/registry/registry_store.h"

class CRegObject {
public:
    HRESULT AddReplacement(LPCOLESTR key, LPCOLESTR item);
    HRESULT ClearReplacements();

    HRESULT StringRegister(LPCOLESTR script) { return Apply(script, true); }
    HRESULT StringUnregister(LPCOLESTR script) { return Apply(script, false); }
    // The script from a UTF-8 file.
    HRESULT FileRegister(LPCOLESTR fileName) { return ApplyFile(fileName, true); }
    HRESULT FileUnregister(LPCOLESTR fileName) { return ApplyFile(fileName, false); }

private:
    HRESULT Apply(LPCOLESTR script, bool doRegister);
    HRESULT ApplyFile(LPCOLESTR fileName, bool doRegister);

    std::map<std::wstring, std::wstring, platform::registry::NameLess> replacements_;
};
