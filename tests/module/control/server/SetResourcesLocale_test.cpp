// The module's choice of the resource library, in a process of its own (the registry of libraries is
// the process's): an unknown locale registers nothing, a good call registers VexaRes.dll beside the
// module, a second call is refused and keeps the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/com/bstr.h"
#include "platform/core/text.h"
#include "platform/modules/proc_address.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

using SetResourcesLocaleFunction = BOOL(BSTR, BSTR, BSTR, BSTR);

BOOL Call(const wchar_t* folder, const wchar_t* locale)
{
    // Loaded once for the process: the choice of the library lives in the module.
    static const HMODULE module = LoadLibraryW(platform::WideFromUtf8(VEXA_CONTROL_MODULE).c_str());
    auto* set = reinterpret_cast<SetResourcesLocaleFunction*>(GetProcAddress(module, "SetResourcesLocale"));
    EXPECT_TRUE(set);
    if (!set)
        return FALSE;
    BSTR en = SysAllocString(L"en");
    BSTR dir = SysAllocString(folder);
    BSTR name = SysAllocString(locale);
    const BOOL answer = set(en, en, dir, name);
    SysFreeString(en);
    SysFreeString(dir);
    SysFreeString(name);
    return answer;
}

TEST(SetResourcesLocale, AnUnknownLocaleRegistersNothingAndASecondCallIsRefused)
{
    const std::wstring folder = std::filesystem::path(VEXA_CONTROL_MODULE).parent_path().wstring();
    EXPECT_FALSE(Call(folder.c_str(), L"xx_NOWHERE.UTF-8"));
    EXPECT_THROW(ResourceLibraryRegistry::Instance().LoadString(VexaResLibraryId, 1), std::runtime_error);

    EXPECT_TRUE(Call(folder.c_str(), L"en_US.UTF-8"));
    EXPECT_EQ(ResourceLibraryRegistry::Instance().LoadString(VexaResLibraryId, 1), L"VexaAx Control");
    EXPECT_FALSE(Call(L"/nowhere", L"en_US.UTF-8"));
    EXPECT_EQ(ResourceLibraryRegistry::Instance().LoadString(VexaResLibraryId, 2), L"VexaAx Property Page");
}

}  // namespace
