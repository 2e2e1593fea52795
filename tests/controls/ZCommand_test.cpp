/*
 * Checks how a command carries a click's integer argument to an executor or a stored function and
 * hands back the result. The executor records pairs of command id and argument, so the tests
 * compare what went down with what Execute answered. The last test puts commands into a control,
 * which takes ownership and forwards clicks to the one it holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ControlSpy.h"
#include "controls/ZCommand.h"

namespace {

using controls_test::RecordingExecutor;

TEST(ZCommandTest, TheDefaultArgumentStandsInOnlyForNoArgument)
{
    // With default 7, the no-argument value is passed as 7, while 0 stays 0: zero counts as a real
    // argument.
    const struct {
        int defaultArgument;
        int argument;
        int passed;
    } cases[] = {
        {7, kNoCommandArgument, 7},
        {7, kRightClickArgument, kRightClickArgument},
        {7, 0, 0},
        {kNoCommandArgument, kNoCommandArgument, kNoCommandArgument},
    };
    for (const auto& c : cases) {
        // A new executor for each case keeps earlier calls out of the count below.
        RecordingExecutor executor;
        ZCommand command(&executor, 20, c.defaultArgument);
        EXPECT_TRUE(command.Execute(c.argument));
        ASSERT_EQ(executor.calls.size(), 1u);
        EXPECT_EQ(executor.calls[0], std::make_pair(20, c.passed));
    }
    EXPECT_EQ(kNoCommandArgument, static_cast<int>(0x80000000u));
}

TEST(ZCommandTest, AnswersTheExecutorsResult)
{
    RecordingExecutor executor;
    executor.answer = false;
    ZCommand command(&executor, 3);
    EXPECT_FALSE(command.Execute(kLeftClickArgument));
    CEmptyIZCommandExecutioner empty;
    EXPECT_TRUE(ZCommand(&empty, 3).Execute(kNoCommandArgument));
}

TEST(ZCommandTest, AThunkPassesTheArgumentUnchangedToItsFunction)
{
    std::vector<int> seen;
    ZCommandThunk thunk([&](int a) { seen.push_back(a); });
    EXPECT_EQ(thunk.GetId(), 0);
    EXPECT_EQ(thunk.GetDefaultArgument(), kNoCommandArgument);
    EXPECT_TRUE(thunk.Execute(kNoCommandArgument));
    EXPECT_TRUE(thunk.Execute(514));
    EXPECT_EQ(seen, (std::vector<int>{kNoCommandArgument, 514}));

    ZCommandThunk empty;
    // Calling an empty std::function throws, and the thunk lets that exception through instead of
    // answering false.
    EXPECT_THROW(empty.Execute(1), std::bad_function_call);
}

TEST(ZCommandTest, AControlOwnsOneCommandAtATime)
{
    struct Clickable : ZCommandControl {};
    Clickable control;
    EXPECT_FALSE(control.ExecuteCommand(kNoCommandArgument));  // no command: the click is ignored

    int destroyed = 0;
    struct Counted : ZCommandThunk {
        explicit Counted(int& d) : count(d)
        {
            function = [](int) {};
        }
        ~Counted() override { ++count; }
        // A reference to the test's own counter, since the count is read after the object has been
        // destroyed.
        int& count;
    };
    control.SetCommand(std::make_unique<Counted>(destroyed));
    EXPECT_TRUE(control.ExecuteCommand(kNoCommandArgument));
    RecordingExecutor executor;
    control.SetCommand(std::make_unique<ZCommand>(&executor, 20));
    EXPECT_EQ(destroyed, 1);  // the replaced command is gone, through the base
    control.ExecuteCommand(kNoCommandArgument);
    EXPECT_EQ(executor.calls, (std::vector<std::pair<int, int>>{{20, kNoCommandArgument}}));
}

}  // namespace
