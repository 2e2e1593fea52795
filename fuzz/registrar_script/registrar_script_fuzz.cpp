// Registry scripts are read from the control's resources and applied to a registry the user can
// write. Input: a script as UTF-8. A script the registrar refuses changes nothing: the registry file is
// left byte for byte as it was, in both modes. An accepted script registers the same registry when it
// is applied a second time, and unregisters without an error.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"
#include "platform/core/text.h"
#include "platform/registry/registrar.h"
#include "platform/registry/registry.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FileBytes;

const std::filesystem::path& RegistryFile()
{
    static const std::filesystem::path file = fuzzsupport::UseScratchRegistry();
    return file;
}

// An empty registry but for one key of the caller's, so the file is never trivially empty.
void FreshRegistry()
{
    std::error_code ignored;
    std::filesystem::remove(RegistryFile(), ignored);
    platform::ReloadRegistry();
    Check(platform::RegistrySetString(HKEY_CURRENT_USER, L"Software\\Seed", L"", L"kept") == ERROR_SUCCESS);
}

HRESULT Apply(const std::wstring& script, bool doRegister)
{
    CRegObject registrar;
    registrar.AddReplacement(L"MODULE", L"/opt/vexa/module's 100%.so");
    return doRegister ? registrar.StringRegister(script.c_str()) : registrar.StringUnregister(script.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::wstring script = platform::WideFromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    script = script.substr(0, script.find(L'\0'));
    FreshRegistry();
    const std::string before = FileBytes(RegistryFile());
    const HRESULT registered = Apply(script, true);
    if (registered == E_INVALIDARG) {
        Check(FileBytes(RegistryFile()) == before);
        Check(Apply(script, false) == E_INVALIDARG);
        Check(FileBytes(RegistryFile()) == before);
        return 0;
    }
    Check(registered == S_OK);
    const std::string once = FileBytes(RegistryFile());
    Check(Apply(script, true) == S_OK);
    Check(FileBytes(RegistryFile()) == once);
    Check(Apply(script, false) == S_OK);
    return 0;
}
