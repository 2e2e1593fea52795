#include "grid/ZGridModeHolder.h"

#include <gtest/gtest.h>

#include "tests/grid/ZGridFixture.h"

using gridtest::RecordingMode;

class ZGridModeHolderTest : public ::testing::Test {
protected:
    RecordingMode* Make(const std::string& name, int id = 0) { return new RecordingMode(name, log, id); }
    static IZGridMode* Changed(IZGridMode& mode) { return mode.OnGridChanged(); }

    std::vector<std::string> log;
    ZGridModeHolder modes;
};

TEST_F(ZGridModeHolderTest, AReturnedModeReplacesTheCurrentOneUnlessItIsNoneOrTheSame)
{
    EXPECT_EQ(modes.Call([](IZGridMode& mode) { return mode.GetModeId(); }), 0);  // no mode: nothing called
    EXPECT_FALSE(modes.Call([](IZGridMode& mode) { return mode.MoveCurrentRow(1); }));
    modes.Run(Changed);

    RecordingMode* first = Make("first", 3);
    modes.Install(first);
    modes.Install(nullptr);
    modes.Install(first);
    EXPECT_EQ(modes.Get(), first);
    EXPECT_EQ(modes.Call([](IZGridMode& mode) { return mode.GetModeId(); }), 3);

    // An operation's answer is installed; outside any call the replaced mode goes at once.
    RecordingMode* second = Make("second");
    first->onGridChanged = [second] { return second; };
    modes.Run(Changed);
    EXPECT_EQ(modes.Get(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"first OnGridChanged", "first deleted"}));
}

TEST_F(ZGridModeHolderTest, AModeReplacedDuringItsOwnOperationIsDeletedWhenTheOutermostCallReturns)
{
    RecordingMode* outer = Make("outer");
    modes.Install(outer);
    outer->onGridChanged = [&]() -> IZGridMode* {
        // A nested switch replaces the running mode, which is still there for the rest of its operation.
        modes.Run([&](IZGridMode& mode) {
            mode.ChangeMode(1);
            return Make("nested", 1);
        });
        log.push_back("outer still answers " + std::to_string(outer->GetModeId()));
        return nullptr;
    };
    modes.Run(Changed);
    EXPECT_EQ(modes.Call([](IZGridMode& mode) { return mode.GetModeId(); }), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer OnGridChanged", "outer ChangeMode 1", "outer still answers 0",
                                             "outer deleted"}));
}

TEST_F(ZGridModeHolderTest, AModeMadeWhileItsMakerIsReplacedBecomesCurrentAndNoReplacedModeComesBack)
{
    // The maker's operation makes a mode whose making switches the ladder once more (the nested mode
    // replaces the maker); the maker's answer then replaces the nested mode.
    RecordingMode* maker = Make("maker");
    modes.Install(maker);
    RecordingMode* made = nullptr;
    maker->onGridChanged = [&]() -> IZGridMode* {
        made = Make("made", 2);
        modes.Run([&](IZGridMode&) { return Make("nested", 1); });
        return made;
    };
    modes.Run(Changed);
    EXPECT_EQ(modes.Get(), made);
    EXPECT_EQ(log, (std::vector<std::string>{"maker OnGridChanged", "maker deleted", "nested deleted"}));

    // A replaced mode that answers itself is not installed again.
    log.clear();
    made->onGridChanged = [&]() -> IZGridMode* {
        modes.Run([&](IZGridMode&) { return Make("successor", 4); });
        return made;
    };
    modes.Run(Changed);
    EXPECT_EQ(modes.Call([](IZGridMode& mode) { return mode.GetModeId(); }), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"made OnGridChanged", "made deleted"}));
}
