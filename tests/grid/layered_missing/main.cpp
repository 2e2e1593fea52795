// A process whose desktop offers no layered-window functions from the start: the main takes them away
// before any test runs, since the loader's failure (and success) is final for the process.
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
