// The hold of a view's host events: at once outside a call to the host; inside one, held behind what
// already waits and delivered in order once the entries have ended; dropped with the hold.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "module/site/HostCallScope.h"
#include "module/site/HostEventHold.h"
#include "platform/core/entry_depth.h"

namespace {

TEST(HostEventHoldTest, InsideACallToTheHostEventsWaitForTheEntriesAndArriveInOrder)
{
    std::string log;
    HostEventHold hold;
    hold.Deliver([&] { log += "now;"; });
    EXPECT_EQ(log, "now;");
    {
        const platform::EntryScope message;  // the trader's action
        {
            const HostCallScope call;
            EXPECT_TRUE(HostCallScope::InProgress());
            hold.Deliver([&] { log += "a;"; });
            hold.Deliver([&] { throw std::runtime_error("failed"); });
        }
        // Back from the host, behind what waits: still held.
        EXPECT_TRUE(hold.Holding());
        hold.Deliver([&] {
            log += "b;";
            // A call to the host while the held events arrive lets in another, after the rest.
            const HostCallScope inner;
            hold.Deliver([&] { log += "d;"; });
        });
        hold.Deliver([&] { log += "c;"; });
        EXPECT_EQ(log, "now;");
    }
    EXPECT_EQ(log, "now;a;b;c;d;");
    EXPECT_FALSE(hold.Holding());
}

TEST(HostEventHoldTest, AFailedDeliveryIsReportedAndAGoneHoldDeliversNothing)
{
    std::string log;
    auto hold = std::make_unique<HostEventHold>();
    hold->OnFailure([&] { log += "reported;"; });
    {
        const HostCallScope call;
        hold->Deliver([&] { throw std::runtime_error("failed"); });
        hold->Deliver([&] { log += "after;"; });
    }
    EXPECT_EQ(log, "reported;after;");
    {
        const HostCallScope call;
        hold->Deliver([&] { log += "dropped;"; });
        hold.reset();
    }
    EXPECT_EQ(log, "reported;after;");
}

}  // namespace
