// The study value processor over the router's real study-list consumer and fake host studies, with a
// real scale compression of tick 0.25: the rounding by value-box mode, values sharing a price, values
// left out, the cache, the change signal per event, a study being removed, the commands and teardown.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "grid/CStudyValueBoxProcessor.h"
#include "grid/ScaleCompression.h"
#include "tests/module/router/StudyFakes.h"

namespace {

using routertest::FakeStudy;
using routertest::FakeStudyList;
using routertest::FakeStudySettings;
using routertest::StudyId;

class CStudyValueBoxProcessorTest : public ::testing::Test {
protected:
    CStudyValueBoxProcessorTest()
    {
        compression.SetTickSize(0.25);
        CComObject<CStudyListConsumer>* created = nullptr;
        CComObject<CStudyListConsumer>::CreateInstance(&created);
        consumer = created;
        consumer->SetStudySettings(settings);
    }
    ~CStudyValueBoxProcessorTest() override
    {
        processor.reset();
        consumer = nullptr;
    }

    // Lists the studies and makes the processor over them.
    void Start(std::vector<std::uint32_t> studies)
    {
        list->List(std::move(studies));
        consumer->SetStudyList(list);
        processor = std::make_unique<CStudyValueBoxProcessor>(consumer, &compression);
        processor->ValuesChanged.connect([this] { ++changes; });
    }
    FakeStudy& Study(std::uint32_t n) { return list->Study(n); }
    // The study consumer the list keeps for a study.
    CStudyConsumer* ConsumerOf(std::uint32_t n)
    {
        for (int i = 0; i < consumer->GetStudyCount(); ++i)
            if (consumer->GetStudyConsumer(i)->GetStudy() == list->studies[n])
                return consumer->GetStudyConsumer(i);
        return nullptr;
    }
    // The rounded prices of the values, rebuilt.
    std::vector<double> Prices()
    {
        processor->Rebuild();
        std::vector<double> prices;
        for (const auto& [price, values] : processor->GetValuesByPrice())
            for (std::size_t i = 0; i < values.size(); ++i)
                prices.push_back(price);
        return prices;
    }

    ScaleCompression compression;
    CComPtr<FakeStudyList> list = new FakeStudyList;
    CComPtr<FakeStudySettings> settings = new FakeStudySettings;
    CComPtr<CStudyListConsumer> consumer;
    std::unique_ptr<CStudyValueBoxProcessor> processor;
    int changes = 0;
};

TEST_F(CStudyValueBoxProcessorTest, ValuesBeyondTheInsideMarketRoundTowardOrAwayFromItByMode)
{
    Start({1});
    struct Case {
        double value;
        int mode;
        bool market;  // best bid 99.9, best ask 100.6
        double key;
    };
    const Case cases[] = {
        {100.6, 0, true, 100.5}, {100.6, 1, true, 100.5},  {100.6, 2, true, 100.75}, {99.9, 0, true, 100.0},
        {99.9, 1, true, 100.0},  {99.9, 2, true, 99.75},   {100.3, 1, true, 100.25}, {100.3, 2, true, 100.25},
        {101.1, 1, true, 101.0}, {101.1, 2, true, 101.25}, {100.6, 2, false, 100.5}, {99.9, 2, false, 100.0},
        {100.6, 7, true, 100.5},
    };
    for (const Case& c : cases) {
        Study(1).values = {{c.value, L"v", 0}};
        settings->modes[1] = c.mode;
        processor->SetBestBid(c.market ? 99.9 : OM_NO_PRICE);
        processor->SetBestAsk(c.market ? 100.6 : OM_NO_PRICE);
        EXPECT_EQ(Prices(), std::vector<double>{c.key}) << c.value << " mode " << c.mode << " " << c.market;
    }
}

TEST_F(CStudyValueBoxProcessorTest, ValuesOfOnePriceShareItsEntryWithEverythingTheBoxShows)
{
    Start({1, 2});
    Study(1).name = L"MA";
    Study(1).instance = 3;
    Study(1).description1 = L"close";
    Study(1).description2 = L"20 & 50%";
    Study(1).values = {{100.1, L"MA%d", RGB(1, 2, 3)}, {101.0, L"upper", RGB(4, 5, 6)}};
    Study(2).name = L"VWAP";
    Study(2).values = {{100.05, L"VWAP", RGB(7, 8, 9)}};
    processor->Rebuild();
    const auto& values = processor->GetValuesByPrice();
    ASSERT_EQ(values.size(), 2u);
    const StudyValues& shared = values.at(100.0);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].studyId, StudyId(1));
    EXPECT_EQ(shared[0].instanceNumber, 3);
    EXPECT_EQ(shared[0].studyName, L"MA");
    EXPECT_EQ(shared[0].description1, L"close");
    EXPECT_EQ(shared[0].description2, L"20 & 50%");
    EXPECT_EQ(shared[0].label, L"MA%d");
    EXPECT_EQ(shared[0].price, 100.1);  // unrounded
    EXPECT_EQ(shared[0].colour, RGB(1, 2, 3));
    EXPECT_EQ(shared[1].studyId, StudyId(2));
    EXPECT_EQ(shared[1].label, L"VWAP");
    EXPECT_EQ(values.at(101.0)[0].label, L"upper");
    EXPECT_EQ(processor->GetStudyCount(), 2);
}

TEST_F(CStudyValueBoxProcessorTest, ValuesThatAreNoPriceOrRoundToNoneAreLeftOut)
{
    Start({1, 2, 3});
    Study(1).values = {{OM_NO_PRICE, L"none", 0}, {std::nan(""), L"nan", 0}, {INFINITY, L"inf", 0}, {100, L"ok", 0}};
    Study(2).valueCount = CStudyValueBoxProcessor::kMaxValuesPerStudy + 1;
    Study(2).values = {{100, L"too many", 0}};
    Study(3).valueCountResult = E_FAIL;
    Study(3).values = {{100, L"failed", 0}};
    // Indexes past the values the host has answer failures and are skipped.
    Study(1).valueCount = 6;
    ASSERT_EQ(Prices(), std::vector<double>{100.0});
    EXPECT_EQ(processor->GetValuesByPrice().at(100.0)[0].label, L"ok");

    // Without a tick the scale rounds nothing.
    compression.SetTickSize(0.0);
    processor->Clear();
    EXPECT_TRUE(Prices().empty());
}

TEST_F(CStudyValueBoxProcessorTest, AFilledMapIsKeptUntilItIsCleared)
{
    Start({1});
    Study(1).values = {{100, L"a", 0}};
    EXPECT_EQ(Prices(), std::vector<double>{100.0});
    Study(1).values = {{102, L"a", 0}};  // no signal
    EXPECT_EQ(Prices(), std::vector<double>{100.0});
    processor->SetBestAsk(101.0);
    EXPECT_TRUE(processor->GetValuesByPrice().empty());
    EXPECT_EQ(Prices(), std::vector<double>{102.0});
    processor->Clear();
    EXPECT_TRUE(processor->GetValuesByPrice().empty());
    EXPECT_EQ(changes, 0);  // clearing and the best prices signal nothing
}

TEST_F(CStudyValueBoxProcessorTest, EveryChangeOfTheStudiesRebuildsAndSignalsOnce)
{
    Start({1});
    Study(1).values = {{100, L"a", 0}};
    // A study's values.
    Study(1).values = {{101, L"a", 0}};
    ASSERT_NE(ConsumerOf(1), nullptr);
    ConsumerOf(1)->OnStudyValuesChanged();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(processor->GetValuesByPrice().begin()->first, 101.0);
    // The settings.
    settings->modes[1] = 2;
    consumer->OnStudySettingsChanged(StudyId(1));
    EXPECT_EQ(changes, 2);
    // A mode set through the processor reaches the host.
    processor->SetValueBoxMode(StudyId(1), 1);
    EXPECT_EQ(settings->modes[1], 1);
    EXPECT_EQ(processor->GetValueBoxMode(StudyId(1)), 1);
    EXPECT_EQ(changes, 3);
    // A study added to the list, whose values then count too.
    list->List({1, 2});
    Study(2).values = {{99, L"b", 0}};
    consumer->OnStudyListChanged();
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(processor->GetValuesByPrice().size(), 2u);
    ConsumerOf(2)->OnStudyChanged();
    EXPECT_EQ(changes, 5);
}

TEST_F(CStudyValueBoxProcessorTest, AStudyBeingRemovedIsLeftOutFromItsSignalOn)
{
    Start({1, 2});
    Study(1).values = {{100, L"a", 0}};
    Study(2).values = {{101, L"b", 0}};
    CComPtr<CStudyConsumer> removed = ConsumerOf(1);
    std::vector<std::size_t> seen;
    processor->ValuesChanged.connect([&] { seen.push_back(processor->GetValuesByPrice().size()); });
    list->List({2});
    consumer->OnStudyListChanged();
    // The list still held study 1 while it signalled its removal: the rebuild left it out already.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 1u);
    EXPECT_EQ(processor->GetValuesByPrice().begin()->first, 101.0);
    // Its values no longer reach the processor.
    removed->OnStudyValuesChanged();
    EXPECT_EQ(seen.size(), 1u);
    // It can come back.
    list->List({1, 2});
    consumer->OnStudyListChanged();
    EXPECT_EQ(Prices().size(), 2u);
}

TEST_F(CStudyValueBoxProcessorTest, TheCommandsGoToTheHostsStudyList)
{
    Start({4});
    processor->RunStudyCommand(StudyId(4));
    processor->RunStudyCommand2(StudyId(4));
    processor->RunAllStudiesCommand();
    const std::vector<std::wstring> expected = {L"Subscribe", L"Command1 4", L"Command2 4", L"ListCommand"};
    EXPECT_EQ(list->calls, expected);
}

TEST_F(CStudyValueBoxProcessorTest, ItGoesWithoutTheAggregatorAndHearsNothingAfterwards)
{
    auto owned = std::make_unique<ScaleCompression>();
    owned->SetTickSize(0.25);
    list->List({1});
    Study(1).values = {{100, L"a", 0}};
    consumer->SetStudyList(list);
    auto early = std::make_unique<CStudyValueBoxProcessor>(consumer, owned.get());
    int heard = 0;
    early->ValuesChanged.connect([&] { ++heard; });
    owned.reset();
    early.reset();
    list->List({});
    consumer->OnStudyListChanged();
    EXPECT_EQ(heard, 0);
    // A processor without a list has nothing.
    CStudyValueBoxProcessor none(nullptr, &compression);
    none.Rebuild();
    EXPECT_TRUE(none.GetValuesByPrice().empty());
    EXPECT_EQ(none.GetStudyCount(), 0);
    EXPECT_EQ(none.GetValueBoxMode(StudyId(1)), 0);
}

TEST(StudyValueTest, AStudyGoesByItsNameAndItsInstanceNumber)
{
    EXPECT_EQ(GetStudyShownName(L"MA", 0), L"MA");
    EXPECT_EQ(GetStudyShownName(L"MA", 3), L"MA#3");
    EXPECT_EQ(GetStudyShownName(L"%d&", -1), L"%d&#-1");
}

}  // namespace
