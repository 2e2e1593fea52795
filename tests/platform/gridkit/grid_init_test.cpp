// The kit's start and end: the value and the factory it keeps, and the factory it deletes.
#include <gtest/gtest.h>

#include "platform/gridkit/grid_init.h"

namespace {

class CountedFactory : public CGXControlFactory {
public:
    explicit CountedFactory(int& alive) : alive_(alive) { ++alive_; }
    ~CountedFactory() override { --alive_; }

private:
    int& alive_;
};

TEST(GridKitInit, KeepsItsValueAndOwnsItsFactoryUntilItEnds)
{
    int alive = 0;
    auto* first = new CountedFactory(alive);
    GXInit(1536, first, nullptr, nullptr);
    EXPECT_TRUE(platform::gridkit::IsInitialized());
    EXPECT_EQ(platform::gridkit::InitValue(), 1536u);
    EXPECT_EQ(platform::gridkit::ControlFactory(), first);
    // A second start replaces the first factory.
    GXInit(1536, new CountedFactory(alive), nullptr, nullptr);
    EXPECT_EQ(alive, 1);
    GXTerminate();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(platform::gridkit::IsInitialized());
    EXPECT_EQ(platform::gridkit::ControlFactory(), nullptr);
    GXTerminate();
}

}  // namespace
