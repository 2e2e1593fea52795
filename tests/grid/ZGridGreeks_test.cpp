// The ladder's greeks column: the consumer a producer feeds lives with the ladder and fills the greeks
// cells of the prices it delivers; the shell's switch and hiding drop the subscription at the hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/CGreekCell.h"
#include "module/hub/IZOptionProviders.h"
#include "platform/com/com_ptr.h"
#include "tests/grid/ZGridFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

// The hub's greeks provider: formats a greek as "g<value>" and records the consumers let go.
class RecordingGreeks : public IZGreeksProvider {
public:
    EGreekType GetGreekType() override { return eGreekTypeDelta; }
    void FormatGreek(double value, CString& text) override { text = (L"g" + std::to_wstring(value)).c_str(); }
    int RequestGreeks(double, double, double, IGreeksConsumer* consumer, int) override
    {
        requested.push_back(consumer);
        return 0;
    }
    void Unsubscribe(IGreeksConsumer* consumer) override { unsubscribed.push_back(consumer); }

    std::vector<IGreeksConsumer*> requested;
    std::vector<IGreeksConsumer*> unsubscribed;
};

class ZGridGreeksTest : public ZGridTest {
protected:
    // 11 rows from 101.25 down to 98.75 around the last price 100.
    void SetUp() override
    {
        hub.SetOptionProviders(nullptr, &greeks);
        ASSERT_TRUE(OpenRows(11));
        SendSymbol();
    }
    ~ZGridGreeksTest() override
    {
        grid.reset();
        hub.SetOptionProviders(nullptr, nullptr);
    }

    const std::wstring& Greek(int row) { return CellAt<CGreekCell>(row, eLastType).GetText(); }
    void ShowGreeksColumn(bool show) { grid->GetFlexGrid().PutColHidden(grid->GetColumnIndex(eLastType), !show); }

    RecordingGreeks greeks;
};

TEST_F(ZGridGreeksTest, TheConsumerFillsTheGreeksCellsOfThePricesOnTheLadder)
{
    IGreeksConsumer* consumer = grid->GetGreeksConsumer();
    ASSERT_TRUE(consumer);
    SGreeksData records[] = {{100.0, 0.5}, {97.0, 0.25}, {OM_NO_PRICE, 1.0}, {98.75, -0.125}};
    ShowGreeksColumn(false);
    EXPECT_EQ(consumer->UpdateGreeks(4, records), S_OK);
    EXPECT_TRUE(Greek(5).empty()) << "a hidden column takes nothing";

    ShowGreeksColumn(true);
    EXPECT_EQ(consumer->UpdateGreeks(4, records), S_OK);
    EXPECT_EQ(Greek(5), L"g0.500000");
    EXPECT_EQ(Greek(10), L"g-0.125000");
    for (int row : {0, 4, 6, 9})
        EXPECT_TRUE(Greek(row).empty()) << row;

    EXPECT_EQ(consumer->UpdateGreeks(1, nullptr), E_POINTER);
    EXPECT_EQ(consumer->UpdateGreeks(-3, records), E_INVALIDARG);
    EXPECT_EQ(Greek(5), L"g0.500000");
}

TEST_F(ZGridGreeksTest, TheSwitchRequestsNothingAndSwitchingOffOrTheLadderGoingUnsubscribes)
{
    IGreeksConsumer* consumer = grid->GetGreeksConsumer();
    grid->SetGreeksSubscribed(false);
    grid->UnsubscribeGreeks();
    EXPECT_TRUE(greeks.unsubscribed.empty()) << "never subscribed";

    grid->SetGreeksSubscribed(true);
    EXPECT_TRUE(grid->IsGreeksSubscribed());
    EXPECT_TRUE(greeks.requested.empty());
    grid->SetGreeksSubscribed(false);
    EXPECT_FALSE(grid->IsGreeksSubscribed());
    EXPECT_EQ(greeks.unsubscribed, std::vector<IGreeksConsumer*>{consumer});
    grid->SetGreeksSubscribed(false);
    EXPECT_EQ(greeks.unsubscribed.size(), 1u);

    // The host may keep the consumer: once the ladder is gone it refuses every delivery.
    grid->SetGreeksSubscribed(true);
    CComPtr<IGreeksConsumer> kept = consumer;
    grid.reset();
    EXPECT_EQ(greeks.unsubscribed, (std::vector<IGreeksConsumer*>{consumer, consumer}));
    SGreeksData record{104.0, 0.5};
    EXPECT_EQ(kept->UpdateGreeks(1, &record), E_FAIL);
}

}  // namespace

#pragma GCC visibility pop
