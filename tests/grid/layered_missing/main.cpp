// A process whose desktop offers no layered-window functions from the start: the main takes them away and
// fails the loader's lookup before any test runs. The lookup's failure (and success) is final for the
// process, so every layered-window call of its tests refuses and every drag image takes the image-list
// road, also under the tests' own desktops that would offer the functions.
#include <gtest/gtest.h>

#include "grid/LayeredWindowApi.h"
#include "platform/window/desktop.h"
#include "tests/support/temp_dir.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    vexa::test::TempDir registryDir;
    vexa::test::ScopedEnv registry("VEXA_REGISTRY", (registryDir / "registry.xml").string());
    platform::DesktopSettings settings = platform::DesktopSettings::SingleMonitor();
    settings.layeredWindowFunctions = false;
    platform::SetDesktop(settings);
    if (LoadLayeredWindowApi())
        return 1;
    return RUN_ALL_TESTS();
}
