// Registers a library without naming a folder, so that its module is looked for beside this executable,
// and prints text 1 of the module found, or the refusal. The registry's tests run copies of it from
// folders of their own.
#include <cstdio>
#include <exception>

#include "platform/core/text.h"
#include "resources/library/ResourceLibraryRegistry.h"

int main()
{
    try {
        ResourceLibraryRegistry registry;
        registry.Register(10, L"BesideExe.dll", L"beside-exe", L"", L"", false);
        std::printf("%s\n", platform::Utf8FromWide(registry.LoadString(10, 1)).c_str());
    } catch (const std::exception& e) {
        std::printf("refused: %s\n", e.what());
    }
    return 0;
}
