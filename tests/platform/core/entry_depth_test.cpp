// The entry count and the actions that wait for the last entry to end.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/entry_depth.h"

namespace {

TEST(EntryDepth, AnActionWaitsForTheLastEntryAndActionsRunInOrderEachInsideAnEntry)
{
    std::string log;
    platform::WhenEntriesEnd([&] { log += "now;"; });
    EXPECT_EQ(log, "now;");
    {
        platform::EntryScope outer;
        {
            platform::EntryScope inner;
            EXPECT_EQ(platform::EntryDepth(), 2);
            platform::WhenEntriesEnd([&] {
                log += "a" + std::to_string(platform::EntryDepth()) + ";";
                // Handed over while the actions run: after those already waiting.
                platform::WhenEntriesEnd([&] { log += "c;"; });
                // A release inside an action waits for that action too.
                platform::EntryScope nested;
            });
            platform::WhenEntriesEnd([&] { throw std::runtime_error("dropped"); });
            platform::WhenEntriesEnd([&] { log += "b;"; });
        }
        EXPECT_EQ(log, "now;");
    }
    EXPECT_EQ(log, "now;a1;b;c;");
    EXPECT_EQ(platform::EntryDepth(), 0);
}

TEST(EntryDepth, AnOwnersWaitingActionsGoWithIt)
{
    int ran = 0;
    platform::AfterEntries kept;
    {
        platform::EntryScope entry;
        auto gone = std::make_unique<platform::AfterEntries>();
        gone->Run([&] { ran += 1; });
        kept.Run([&] { ran += 10; });
        gone.reset();
        EXPECT_EQ(ran, 0);
    }
    EXPECT_EQ(ran, 10);
    kept.Run([&] { ran += 100; });  // no entry is open: at once
    EXPECT_EQ(ran, 110);
}

}  // namespace
