// Subscription, the broadcast snapshot and the objects the hub owns.
#include <gtest/gtest.h>

#include <optional>

#include "module/hub/ZFormatter.h"
#include "ordermodel/OrderOptionsEnablements.h"
#include "tests/module/hub/HubFixtures.h"

using namespace hubtest;

namespace {

// Uses a notification without data as the simplest broadcast: each listener reached records
// exactly one call for it.
void Ping(ZShellMgr& hub) { hub.OnResolutionFailed(); }

TEST(ZShellMgrSubscription, SubscribingAndUnsubscribing)
{
    ZShellMgr hub;
    RecordingListener listener;
    EXPECT_FALSE(hub.Subscribe(nullptr));
    EXPECT_TRUE(hub.Subscribe(&listener));
    // A second subscription of the same listener is refused. The single recorded call below proves
    // that it was not entered twice.
    EXPECT_FALSE(hub.Subscribe(&listener));
    Ping(hub);
    EXPECT_EQ(listener.calls.size(), 1u);

    RecordingListener stranger;
    // Unsubscribing a listener that was never subscribed still succeeds; only null is refused.
    EXPECT_TRUE(hub.Unsubscribe(&stranger));
    EXPECT_FALSE(hub.Unsubscribe(nullptr));
    EXPECT_TRUE(hub.Unsubscribe(&listener));
    Ping(hub);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST(ZShellMgrSubscription, ListenersAreCalledInSubscriptionOrder)
{
    ZShellMgr hub;
    std::vector<int> order;
    RecordingListener first, second;
    first.during = [&] { order.push_back(1); };
    second.during = [&] { order.push_back(2); };
    // Subscribed in the opposite order to their declaration, so the expected {2, 1} can only come
    // from the order of subscription.
    hub.Subscribe(&second);
    hub.Subscribe(&first);
    Ping(hub);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

// A listener changes the subscriptions while the hub broadcasts to it.
class BroadcastReentrancy : public ::testing::Test {
protected:
    ZShellMgr hub;
    RecordingListener actor;
};

TEST_F(BroadcastReentrancy, ListenerUnsubscribedByAnotherIsNotCalledAnyMore)
{
    RecordingListener later;
    hub.Subscribe(&actor);
    hub.Subscribe(&later);
    // The actor was subscribed first, so this runs while the other listener is still waiting for
    // its turn in the same broadcast.
    actor.during = [&] { hub.Unsubscribe(&later); };
    Ping(hub);
    EXPECT_EQ(actor.calls.size(), 1u);
    EXPECT_TRUE(later.calls.empty());
}

TEST_F(BroadcastReentrancy, ListenerSubscribedDuringABroadcastGetsOnlyTheNextOne)
{
    RecordingListener added;
    hub.Subscribe(&actor);
    actor.during = [&] { hub.Subscribe(&added); };
    Ping(hub);
    EXPECT_TRUE(added.calls.empty());
    // Cleared so that the second broadcast only delivers and does not try to subscribe again.
    actor.during = nullptr;
    Ping(hub);
    EXPECT_EQ(added.calls.size(), 1u);
}

TEST_F(BroadcastReentrancy, ListenerDestroyedDuringABroadcastIsNotCalled)
{
    auto doomed = std::make_unique<RecordingListener>();
    // Lets the destructor unsubscribe the listener. Without it the hub would go on to call a
    // destroyed object.
    doomed->hub = &hub;
    hub.Subscribe(&actor);
    hub.Subscribe(doomed.get());
    actor.during = [&] { doomed.reset(); };
    Ping(hub);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(actor.calls.size(), 1u);
}

TEST_F(BroadcastReentrancy, NewListenerAtTheAddressOfAnUnsubscribedOneIsNotCalled)
{
    // The same storage holds a new listener that subscribes during the broadcast.
    std::optional<RecordingListener> slot;
    slot.emplace();
    slot->hub = &hub;
    hub.Subscribe(&actor);
    hub.Subscribe(&*slot);
    actor.during = [&] {
        // Destroys the old listener, which unsubscribes itself, and builds a new one at the same
        // address. A hub that checked only whether the pointer is still subscribed would take the
        // new listener for the old one and call it too early.
        slot.emplace();
        hub.Subscribe(&*slot);
    };
    Ping(hub);
    EXPECT_TRUE(slot->calls.empty());
    actor.during = nullptr;
    Ping(hub);
    EXPECT_EQ(slot->calls.size(), 1u);
    // The rebuilt listener has no hub set, so it does not unsubscribe itself and this has to be
    // done by hand.
    hub.Unsubscribe(&*slot);
}

TEST_F(BroadcastReentrancy, ReplacedEnablementsStayValidForTheRestOfTheirBroadcast)
{
    // The first listener makes the hub replace its enablements while the broadcast of the old object is
    // under way; the second listener still receives a live object (checked by the sanitizer).
    RecordingListener second;
    hub.Subscribe(&actor);
    hub.Subscribe(&second);
    OrderOptionsEnablements replacement;
    actor.during = [&] {
        // Cleared before the nested call, because the replacement is broadcast to this listener
        // too and would otherwise start the same action again without end.
        actor.during = nullptr;
        hub.OnOrderOptionsEnablements(replacement);
    };
    OrderOptionsEnablements first;
    // Allowing everything makes the first object distinguishable from the untouched replacement in
    // what the second listener records.
    first.SetAll(true);
    hub.OnOrderOptionsEnablements(first);
    ASSERT_EQ(second.enablementsAllowAll.size(), 2u);
    EXPECT_FALSE(second.enablementsAllowAll[0]);  // the nested broadcast of the replacement came first
    EXPECT_TRUE(second.enablementsAllowAll[1]);
}

// Counts the deletions of the loggers and formatters the hub owns.
struct Deletions {
    // Lives outside the block that holds the hub in the tests below, so the deletions made by the
    // hub's destructor can still be counted.
    int loggers = 0;
    int formatters = 0;
};

class CountedFormatter : public ZFormatter {
public:
    explicit CountedFormatter(Deletions& d) : deletions_(d) {}
    ~CountedFormatter() override { ++deletions_.formatters; }
    std::wstring FormatPrice(double, std::uint16_t, std::uint16_t) override { return {}; }
    std::wstring FormatFloatingValue(double, std::uint8_t, std::int32_t, std::int32_t) override { return {}; }
    std::wstring FormatOTE(double) override { return {}; }
    std::wstring GetDateFormat() override { return {}; }
    double UnformatPrice(const std::wstring&, std::uint16_t, std::uint16_t) override { return 0.0; }

private:
    Deletions& deletions_;
};

TEST(ZShellMgrOwnership, LoggerIsNeverNullAndIsReplacedOnlyByAnotherLogger)
{
    Deletions deletions;
    {
        ZShellMgr hub;
        ASSERT_NE(hub.GetLogger(), nullptr);
        // The built-in logger must accept a message with null names before any other logger is
        // installed.
        hub.GetLogger()->Log(enLogPriorityError, nullptr, nullptr, nullptr, L"dropped");

        auto* first = new RecordingLogger(&deletions.loggers);
        hub.SetLogger(first);
        hub.SetLogger(nullptr);
        EXPECT_EQ(hub.GetLogger(), first);
        // Installing the logger it already holds keeps it alive.
        hub.SetLogger(first);
        EXPECT_EQ(deletions.loggers, 0);
        // Replacing the logger deletes the first one, so the count goes to 1. The second is
        // deleted with the hub, which makes it 2.
        hub.SetLogger(new RecordingLogger(&deletions.loggers));
        EXPECT_EQ(deletions.loggers, 1);
    }
    EXPECT_EQ(deletions.loggers, 2);
}

TEST(ZShellMgrOwnership, FormatterIsNullUntilInstalledAndNullRemovesIt)
{
    Deletions deletions;
    {
        ZShellMgr hub;
        EXPECT_EQ(hub.GetFormatter(), nullptr);
        auto* formatter = new CountedFormatter(deletions);
        hub.SetFormatter(formatter);
        // Installing the same formatter again must not delete it, since the hub would then hold a
        // dangling pointer.
        hub.SetFormatter(formatter);
        EXPECT_EQ(hub.GetFormatter(), formatter);
        EXPECT_EQ(deletions.formatters, 0);
        // Null is a real value here, in contrast to the logger: the formatter is removed and
        // deleted at once.
        hub.SetFormatter(nullptr);
        EXPECT_EQ(hub.GetFormatter(), nullptr);
        EXPECT_EQ(deletions.formatters, 1);
        hub.SetFormatter(new CountedFormatter(deletions));
    }
    EXPECT_EQ(deletions.formatters, 2);
}

TEST(ZShellMgrOwnership, SymbolContextIsANewObjectForTheCaller)
{
    ZShellMgr hub;
    const auto a = hub.CreateSymbolContext();
    const auto b = hub.CreateSymbolContext();
    ASSERT_TRUE(a && b);
    // Both contexts are alive at this point, so different addresses prove that the hub does not
    // hand out one shared object.
    EXPECT_NE(a.get(), b.get());
}

}  // namespace
