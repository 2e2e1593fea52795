// The study subscription: both providers of the manager, the list kept after a failed first reading,
// the processor made by each successful subscription over the embedded scale compression, and the
// order in which it all goes.
#include <gtest/gtest.h>

#include "grid/CStudySubscription.h"
#include "platform/com/com_object.h"
#include "tests/module/router/FakeHostManager.h"
#include "tests/module/router/StudyFakes.h"

namespace {

using namespace routertest;

TEST(CStudySubscriptionTest, AFailedFirstReadingKeepsTheSubscription)
{
    CComPtr<FakeHostManager> manager = new FakeHostManager;
    CComPtr<FakeStudyList> list = new FakeStudyList;
    manager->list = list;
    manager->settings = new FakeStudySettings;
    list->countResult = E_FAIL;
    CStudySubscription subscription(manager);
    EXPECT_TRUE(subscription.Subscribe());
    CStudyListConsumer* consumer = subscription.GetListConsumer();
    EXPECT_EQ(consumer->GetStudyCount(), 0);
    // The studies the host lists later show.
    list->countResult = S_OK;
    list->List({1, 2});
    ASSERT_NE(list->subscriber, nullptr);
    EXPECT_EQ(list->subscriber->OnStudyListChanged(), S_OK);
    EXPECT_EQ(consumer->GetStudyCount(), 2);
    EXPECT_EQ(subscription.GetValueBoxProcessor()->GetStudyCount(), 2);
}

TEST(CStudySubscriptionTest, ConnectsToBothProvidersOfTheManager)
{
    EXPECT_FALSE(CStudySubscription(nullptr).Subscribe());

    CComPtr<FakeHostManager> manager = new FakeHostManager;
    CComPtr<FakeStudyList> list = new FakeStudyList;
    CComPtr<FakeStudySettings> settings = new FakeStudySettings;
    list->List({1, 2});
    {
        // Without a list provider nothing subscribes.
        CStudySubscription subscription(manager);
        EXPECT_FALSE(subscription.Subscribe());
        EXPECT_EQ(manager->calls, std::vector<std::wstring>{L"GetStudyListProvider"});
        EXPECT_EQ(subscription.GetValueBoxProcessor(), nullptr);
    }
    manager->list = list;
    {
        // Without a settings provider the list stays subscribed in the kept consumer, without a processor.
        CStudySubscription subscription(manager);
        EXPECT_FALSE(subscription.Subscribe());
        ASSERT_NE(subscription.GetListConsumer(), nullptr);
        EXPECT_EQ(subscription.GetListConsumer()->GetStudyCount(), 2);
        EXPECT_EQ(subscription.GetValueBoxProcessor(), nullptr);
    }
    EXPECT_EQ(list->subscriber, nullptr);
    manager->settings = settings;
    {
        CStudySubscription subscription(manager);
        EXPECT_TRUE(subscription.Subscribe());
        EXPECT_EQ(subscription.GetListConsumer()->GetStudyCount(), 2);
        EXPECT_NE(settings->subscriber, nullptr);
        EXPECT_EQ(list->subscriber, static_cast<IStudyListConsumer*>(subscription.GetListConsumer()));
    }
    // The subscription held the only reference: the consumer's teardown unsubscribed it.
    EXPECT_EQ(list->subscriber, nullptr);
    EXPECT_EQ(settings->subscriber, nullptr);
    EXPECT_EQ(platform::ModuleLockCount(), 0);
}

TEST(CStudySubscriptionTest, EachSubscriptionMakesAProcessorOverTheSharedScaleCompression)
{
    CComPtr<FakeHostManager> manager = new FakeHostManager;
    CComPtr<FakeStudyList> list = new FakeStudyList;
    manager->list = list;
    manager->settings = new FakeStudySettings;
    list->List({1});
    list->Study(1).values = {{100.1, L"MA", 0}};
    {
        CStudySubscription subscription(manager);
        ScaleCompression* compression = subscription.GetDomAggregator();
        EXPECT_EQ(compression, subscription.GetDomAggregator());
        compression->SetTickSize(0.25);
        ASSERT_TRUE(subscription.Subscribe());
        CStudyValueBoxProcessor* first = subscription.GetValueBoxProcessor();
        ASSERT_NE(first, nullptr);
        first->Rebuild();
        ASSERT_EQ(first->GetValuesByPrice().size(), 1u);
        EXPECT_EQ(first->GetValuesByPrice().begin()->first, 100.0);

        // A new subscription replaces the processor with one over the new list consumer.
        ASSERT_TRUE(subscription.Subscribe());
        CStudyValueBoxProcessor* second = subscription.GetValueBoxProcessor();
        ASSERT_NE(second, nullptr);
        int changes = 0;
        second->ValuesChanged.connect([&] { ++changes; });
        list->Study(1).values = {{100.4, L"MA", 0}};
        ASSERT_NE(list->subscriber, nullptr);
        list->List({});
        list->subscriber->OnStudyListChanged();
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(second->GetStudyCount(), 0);
    }
    // The scale compression went before the processor, which never touched it on the way out.
    EXPECT_EQ(list->subscriber, nullptr);
    EXPECT_EQ(platform::ModuleLockCount(), 0);
}

}  // namespace
