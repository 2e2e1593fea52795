// The study consumers: the list mirrored by GUID with its add and remove signals, the relayed study and
// settings notifications, and the teardown when the last reference goes.
#include <gtest/gtest.h>

#include "module/router/CStudyListConsumer.h"
#include "tests/module/router/StudyFakes.h"

using namespace routertest;

namespace {

// A list consumer over a host list, with every signal written into one log.
class StudyList : public ::testing::Test {
protected:
    // Starting from a lock count of zero makes the check in TearDown meaningful: a lock still held
    // there was taken by this test.
    void SetUp() override
    {
        ASSERT_EQ(platform::ModuleLockCount(), 0);
        CComObject<CStudyListConsumer>* created = nullptr;
        ASSERT_EQ(CComObject<CStudyListConsumer>::CreateInstance(&created), S_OK);
        // CreateInstance hands back an object that nobody has a reference to yet. This assignment
        // takes the first one, so setting the pointer to null later destroys the consumer.
        consumer = created;
        consumer->StudyAdded.connect([this](CStudyConsumer& c) { log.push_back(L"+" + Name(c)); });
        consumer->StudyRemoved.connect([this](CStudyConsumer& c) { log.push_back(L"-" + Name(c)); });
    }
    void TearDown() override
    {
        // The consumer must go before the list. Its last release signals every study still kept,
        // and those handlers call Name, which reads list->studies; with list already null they
        // would dereference a null pointer.
        consumer = nullptr;
        list = nullptr;
        EXPECT_EQ(platform::ModuleLockCount(), 0);
    }

    // The number of the study a consumer is attached to.
    std::wstring Name(CStudyConsumer& c)
    {
        // Studies are matched by interface pointer, not by GUID, so a study missing from the
        // host's map comes out as "?" even when its id is known.
        for (auto& [n, study] : list->studies)
            if (c.GetStudy() == study)
                return std::to_wstring(n);
        return L"?";
    }
    std::vector<std::wstring> Kept()
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < consumer->GetStudyCount(); ++i)
            names.push_back(Name(*consumer->GetStudyConsumer(i)));
        return names;
    }
    // The ids are listed first because SetStudyList reads them at once. Only the signal log is
    // cleared: list->calls still holds the "Subscribe" made here. A failed ASSERT_EQ leaves just
    // this helper, and the calling test goes on.
    void Attach(std::vector<std::uint32_t> numbers)
    {
        list->List(std::move(numbers));
        ASSERT_EQ(consumer->SetStudyList(list), S_OK);
        log.clear();
    }

    CComPtr<FakeStudyList> list = new FakeStudyList;
    CComPtr<CStudyListConsumer> consumer;
    std::vector<std::wstring> log;
};

using Log = std::vector<std::wstring>;

TEST_F(StudyList, ListChangesDropThenAddInGuidOrder)
{
    list->List({3, 1});
    ASSERT_EQ(consumer->SetStudyList(list), S_OK);
    EXPECT_EQ(list->calls, Log{L"Subscribe"});
    EXPECT_EQ(list->subscriber, static_cast<IStudyListConsumer*>(consumer));
    EXPECT_EQ(log, (Log{L"+1", L"+3"}));
    EXPECT_EQ(Kept(), (Log{L"1", L"3"}));  // GUID order, not the host's order
    // Exactly one subscription for the study shows that attaching its consumer does not subscribe
    // twice.
    EXPECT_EQ(list->Study(1).subscribers.size(), 1u);

    // {1, 3} to {3, 4}: 1 goes, 4 comes, 3 keeps its consumer and its connections.
    CComPtr<CStudyConsumer> three = consumer->GetStudyConsumer(1);
    // The counter is connected before the change, so a later count of 1 proves that the same
    // consumer object, with its connections, survived the update.
    int valuesOfThree = 0;
    three->ValuesChanged.connect([&](CStudyConsumer&) { ++valuesOfThree; });
    log.clear();
    list->List({4, 3});
    ASSERT_EQ(consumer->OnStudyListChanged(), S_OK);
    EXPECT_EQ(log, (Log{L"-1", L"+4"}));
    EXPECT_EQ(Kept(), (Log{L"3", L"4"}));
    // Study 3 moves from position 1 to position 0 once study 1 is gone. A position is therefore
    // valid only until the next list change, while the consumer pointer stays the same.
    EXPECT_EQ(consumer->GetStudyConsumer(0), three);
    EXPECT_TRUE(list->Study(1).subscribers.empty());  // the dropped consumer let its study go
    three->OnStudyValuesChanged();
    EXPECT_EQ(valuesOfThree, 1);

    // To the empty list: every study, in GUID order.
    log.clear();
    // Listing nothing empties only the id list. The study objects stay in list->studies, so Name
    // can still resolve 3 and 4 while they are being removed.
    list->List({});
    ASSERT_EQ(consumer->OnStudyListChanged(), S_OK);
    EXPECT_EQ(log, (Log{L"-3", L"-4"}));
    EXPECT_EQ(consumer->GetStudyCount(), 0);
}

TEST_F(StudyList, PositionsOutsideTheListGiveNull)
{
    Attach({5, 2});
    // Two studies make 0 and 1 the valid positions, so -1 and 2 are the nearest values outside on
    // either side.
    EXPECT_EQ(consumer->GetStudyConsumer(-1), nullptr);
    EXPECT_EQ(consumer->GetStudyConsumer(2), nullptr);
    EXPECT_NE(consumer->GetStudyConsumer(1), nullptr);
}

TEST_F(StudyList, ReplacingTheProviderSignalsEveryDroppedStudy)
{
    Attach({1, 2});
    // The same provider again: every study is dropped with a signal, then added again.
    ASSERT_EQ(consumer->SetStudyList(list), S_OK);
    // All removals come before the first addition, so a handler never sees the old and the new
    // consumer of one study together.
    EXPECT_EQ(log, (Log{L"-1", L"-2", L"+1", L"+2"}));
    // The first "Subscribe" comes from Attach. The other two entries show that even the same
    // provider is left before it is subscribed to again.
    EXPECT_EQ(list->calls, (Log{L"Subscribe", L"Unsubscribe", L"Subscribe"}));

    // No provider: the view keeps no study of the old one.
    log.clear();
    ASSERT_EQ(consumer->SetStudyList(nullptr), S_OK);
    EXPECT_EQ(log, (Log{L"-1", L"-2"}));
    EXPECT_EQ(list->subscriber, nullptr);
    // Without a provider there is nothing to read, so a change notification is answered with an
    // error instead of clearing or filling the list.
    EXPECT_EQ(consumer->OnStudyListChanged(), E_UNEXPECTED);
}

TEST_F(StudyList, AFailedReadingChangesNothing)
{
    Attach({1});
    // Each case spoils one step of the reading. A countOverride of -1 leaves the real count in
    // place, and kMaxStudies + 1 is the smallest count over the limit.
    struct Case {
        const char* name;
        HRESULT countResult;
        LONG countOverride;
        HRESULT idsResult;
    };
    for (const Case& c : {Case{"count fails", E_FAIL, -1, S_OK}, Case{"ids fail", S_OK, -1, E_FAIL},
                          Case{"too many", S_OK, CStudyListConsumer::kMaxStudies + 1, S_OK}}) {
        SCOPED_TRACE(c.name);
        // The host now lists 2 while the consumer keeps 1. If a failed reading were applied even
        // in part, "-1" or "+2" would turn up in the log.
        list->List({2});
        // All three settings are written on each pass, so the failure of one case does not carry
        // over into the next.
        list->countResult = c.countResult;
        list->countOverride = c.countOverride;
        list->idsResult = c.idsResult;
        EXPECT_EQ(consumer->OnStudyListChanged(), E_UNEXPECTED);
        EXPECT_EQ(Kept(), Log{L"1"});
        EXPECT_TRUE(log.empty());
    }
    // A negative count reads as an empty list.
    list->countResult = S_OK;
    list->idsResult = S_OK;
    list->countOverride = -5;
    list->listed.clear();
    EXPECT_EQ(consumer->OnStudyListChanged(), S_OK);
    EXPECT_EQ(log, Log{L"-1"});
}

TEST_F(StudyList, AStudyNotGivenOrRefusingIsLeftOutAndTriedAgain)
{
    list->List({1, 2, 3});
    // The erase has to follow List, which would otherwise create the object again. The id stays
    // listed, so the consumer asks for study 2 and gets E_FAIL.
    list->studies.erase(2);                           // the host gives no object
    list->Study(3).subscribeResult = E_ACCESSDENIED;  // the study refuses the subscription
    ASSERT_EQ(consumer->SetStudyList(list), S_OK);
    EXPECT_EQ(log, Log{L"+1"});
    EXPECT_EQ(Kept(), Log{L"1"});
    EXPECT_EQ(list->Study(3).calls, Log{L"Subscribe"});  // never unsubscribed: it was never subscribed

    log.clear();
    // Listing again makes a new object for study 2, the only one missing from the map. Study 3
    // keeps its object, whose refusal is lifted on the next line.
    list->List({1, 2, 3});
    list->Study(3).subscribeResult = S_OK;
    ASSERT_EQ(consumer->OnStudyListChanged(), S_OK);
    // Study 1 was kept all along and gets no signal; only the two that were left out earlier are
    // added.
    EXPECT_EQ(log, (Log{L"+2", L"+3"}));
}

TEST_F(StudyList, DuplicateIdsMakeOneStudy)
{
    // The host reports a count of 3 and writes the same id three times, yet one consumer results.
    Attach({4, 4, 4});
    EXPECT_EQ(Kept(), Log{L"4"});
}

TEST_F(StudyList, CommandsReachTheProviderOnlyWhenThereIsOne)
{
    // With no provider the commands answer 0, which differs from the fake's fixed answers 7 and 9
    // further down.
    EXPECT_EQ(consumer->InvokeStudyCommand1(StudyId(1)), 0);
    EXPECT_EQ(consumer->InvokeListCommand(), 0);
    consumer->InvokeStudyCommand2(StudyId(1));
    // The provider lists no studies here, so the command for study 6 also shows that ids are
    // passed on without being looked up in the list.
    Attach({});
    EXPECT_EQ(consumer->InvokeStudyCommand1(StudyId(6)), 7);
    consumer->InvokeStudyCommand2(StudyId(6));
    EXPECT_EQ(consumer->InvokeListCommand(), 9);
    EXPECT_EQ(list->calls, (Log{L"Subscribe", L"Command1 6", L"Command2 6", L"ListCommand"}));
}

TEST_F(StudyList, SettingsAreRelayedAndReadThroughTheSettingsPart)
{
    CComPtr<IStudySettingsConsumer> settingsFace;
    ASSERT_EQ(consumer->QueryInterface(&settingsFace), S_OK);
    EXPECT_EQ(settingsFace.p, static_cast<IStudySettingsConsumer*>(consumer.p));
    {
        // COM identity requires that asking any interface of an object for IUnknown gives the same
        // pointer. The block releases both extra references before the teardown checks below.
        CComPtr<IUnknown> fromSettings;
        ASSERT_EQ(settingsFace->QueryInterface(&fromSettings), S_OK);
        CComPtr<IUnknown> fromList;
        ASSERT_EQ(consumer->QueryInterface(&fromList), S_OK);
        EXPECT_EQ(fromSettings, fromList);
    }

    EXPECT_EQ(consumer->GetValueBoxMode(StudyId(1)), 0);  // no provider
    consumer->SetValueBoxMode(StudyId(1), 2);

    CComPtr<FakeStudySettings> settings = new FakeStudySettings;
    ASSERT_EQ(settingsFace->SetStudySettings(settings), S_OK);
    EXPECT_EQ(settings->subscriber, settingsFace.p);
    consumer->SetValueBoxMode(StudyId(1), 2);
    EXPECT_EQ(settings->modes[1], 2);
    EXPECT_EQ(consumer->GetValueBoxMode(StudyId(1)), 2);
    // The stored mode is still 2, so the 0 that follows comes from the failed call and not from
    // the data.
    settings->modeResult = E_FAIL;
    EXPECT_EQ(consumer->GetValueBoxMode(StudyId(1)), 0);

    std::vector<std::uint32_t> changed;
    consumer->SettingsChanged.connect([&](const GUID& id, CStudySettingsConsumer& from) {
        changed.push_back(id.Data1);
        EXPECT_EQ(&from, static_cast<CStudySettingsConsumer*>(consumer.p));
    });
    settingsFace->OnStudySettingsChanged(StudyId(8));
    EXPECT_EQ(changed, std::vector<std::uint32_t>{8});

    CComPtr<FakeStudySettings> other = new FakeStudySettings;
    // Replacing the settings provider unsubscribes from the old one, as the list does with its own
    // provider.
    settingsFace->SetStudySettings(other);
    EXPECT_EQ(settings->calls, (Log{L"Subscribe", L"Unsubscribe"}));
    EXPECT_EQ(other->subscriber, settingsFace.p);
    // This pointer is a second reference to the consumer. Both must be dropped before the last
    // release runs and unsubscribes from the settings.
    settingsFace = nullptr;
    consumer = nullptr;
    EXPECT_EQ(other->calls, (Log{L"Subscribe", L"Unsubscribe"}));
}

TEST_F(StudyList, TheLastReleaseUnsubscribesAndSignalsEveryStudy)
{
    CComPtr<FakeStudySettings> settings = new FakeStudySettings;
    consumer->SetStudySettings(settings);
    Attach({2, 1});
    // The living consumers hold module locks; TearDown checks that the count is back at zero.
    EXPECT_GT(platform::ModuleLockCount(), 0);
    consumer = nullptr;
    // The removals follow GUID order although the host listed 2 before 1.
    EXPECT_EQ(log, (Log{L"-1", L"-2"}));
    EXPECT_EQ(list->calls.back(), L"Unsubscribe");
    EXPECT_EQ(settings->subscriber, nullptr);
    EXPECT_TRUE(list->Study(1).subscribers.empty());
    EXPECT_TRUE(list->Study(2).subscribers.empty());
}

TEST(StudyConsumer, RelaysBothNotificationsAndFollowsItsStudy)
{
    CComObject<CStudyConsumer>* created = nullptr;
    ASSERT_EQ(CComObject<CStudyConsumer>::CreateInstance(&created), S_OK);
    CComPtr<CStudyConsumer> consumer(created);
    int fired = 0;
    consumer->ValuesChanged.connect([&](CStudyConsumer& c) {
        EXPECT_EQ(&c, consumer.p);
        ++fired;
    });
    // Both notifications end in the one ValuesChanged signal, so the counter goes to 1 here and to
    // 2 after the next call.
    consumer->OnStudyChanged();
    EXPECT_EQ(fired, 1);
    consumer->OnStudyValuesChanged();
    EXPECT_EQ(fired, 2);

    CComPtr<FakeStudy> first = new FakeStudy;
    CComPtr<FakeStudy> second = new FakeStudy;
    ASSERT_EQ(consumer->SetStudy(first), S_OK);
    ASSERT_EQ(consumer->SetStudy(second), S_OK);
    EXPECT_EQ(first->calls, (Log{L"Subscribe", L"Unsubscribe"}));
    EXPECT_EQ(consumer->GetStudy(), static_cast<IStudyProvider*>(second));
    EXPECT_EQ(consumer->SetStudy(nullptr), S_OK);
    EXPECT_EQ(consumer->GetStudy(), nullptr);
    // The first study is attached a second time, so releasing the consumer has a live subscription
    // to end.
    consumer->SetStudy(first);
    consumer = nullptr;
    EXPECT_EQ(first->calls, (Log{L"Subscribe", L"Unsubscribe", L"Subscribe", L"Unsubscribe"}));
    // Only the test's own pointer is left, which shows that the consumer gave back every reference
    // it took on the study.
    EXPECT_EQ(first->References(), 1u);
    EXPECT_EQ(platform::ModuleLockCount(), 0);
}

}  // namespace
