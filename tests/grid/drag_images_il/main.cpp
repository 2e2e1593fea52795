// A process whose desktop offers no layered-window functions when the drag images first look for them:
// the lookup's failure is final, so every drag image of this process takes the image-list road, also
// under the tests' own desktops that would offer them.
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
