// The main of every test binary. Each test process gets a registry file of its own in a temporary
// folder, so tests never touch the user's registry and binaries can run in parallel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    vexa::test::TempDir registryDir;
    vexa::test::ScopedEnv registry("VEXA_REGISTRY", (registryDir / "registry.xml").string());
    return RUN_ALL_TESTS();
}
