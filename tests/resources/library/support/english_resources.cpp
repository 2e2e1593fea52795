/*
 * Puts the build tree's English module into the process's registry.
 */
#include "tests/resources/library/support/english_resources.h"

#include "platform/core/text.h"
#include "resources/library/ResourceLibraryRegistry.h"
#include "tests/support/temp_dir.h"

namespace vexa::test {

void RegisterEnglishResources()
{
    // Registering an id twice raises, so the work sits in a static's initialiser, which runs once.
    static const bool registered = [] {
        const std::wstring folder = platform::WideFromUtf8((BuildDir() / "resources").string());
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"VexaRes.dll", L"en", L"en", folder, true);
        return true;
    }();
    (void)registered;
}

}  // namespace vexa::test
