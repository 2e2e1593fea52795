// The ladder's greeks column: the consumer a producer feeds lives with the ladder and fills the greeks
// cells of the prices it delivers; while the column shows, the ladder asks the hub's greeks provider for
// the greeks of its visible range, again whenever the range moves; the shell's switch and hiding drop
// the subscription at the hub.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/CGreekCell.h"
#include "grid/PriceScale.h"
#include "module/hub/IZOptionProviders.h"
#include "platform/com/com_ptr.h"
#include "tests/grid/ZGridFixture.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

// One request of greeks as the provider got it.
struct Request {
    double start, finish, step;
    IGreeksConsumer* consumer;
    int parameter;
    bool operator==(const Request&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Request& r)
{
    return out << "{" << r.start << ", " << r.finish << ", " << r.step << ", " << r.consumer << ", " << r.parameter
               << "}";
}

// The hub's greeks provider: formats a greek as "g<value>" and records the requests and the consumers let
// go.
class RecordingGreeks : public IZGreeksProvider {
public:
    EGreekType GetGreekType() override { return eGreekTypeDelta; }
    void FormatGreek(double value, CString& text) override { text = (L"g" + std::to_wstring(value)).c_str(); }
    int RequestGreeks(double start, double finish, double step, IGreeksConsumer* consumer, int parameter) override
    {
        requests.push_back(Request{start, finish, step, consumer, parameter});
        return 0;
    }
    void Unsubscribe(IGreeksConsumer* consumer) override { unsubscribed.push_back(consumer); }

    std::vector<Request> requests;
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
    // A hidden column asks for nothing of its own.
    grid->ShowColumn(eLastType, false);
    greeks.requests.clear();
    greeks.unsubscribed.clear();
    grid->SetGreeksSubscribed(false);
    grid->UnsubscribeGreeks();
    EXPECT_TRUE(greeks.unsubscribed.empty()) << "never subscribed";

    grid->SetGreeksSubscribed(true);
    EXPECT_TRUE(grid->IsGreeksSubscribed());
    EXPECT_TRUE(greeks.requests.empty());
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

TEST_F(ZGridGreeksTest, AShownColumnAsksForTheGreeksOfTheVisibleRangeWheneverItMoves)
{
    IGreeksConsumer* consumer = grid->GetGreeksConsumer();
    const auto visible = [&] {
        return Request{grid->GetTopPrice(), grid->GetBottomPrice(), grid->GetPriceScale()->GetStep(), consumer, 0};
    };
    // The symbol's rows, 101.25 down to 98.75.
    ASSERT_EQ(greeks.requests.size(), 1u);
    EXPECT_EQ(greeks.requests.back(), (Request{101.25, 98.75, 0.25, consumer, 0}));
    EXPECT_TRUE(grid->IsGreeksSubscribed());

    // What the provider delivers for those prices fills their cells.
    SGreeksData records[] = {{101.25, 0.5}, {100.0, 0.25}, {98.75, -0.125}};
    EXPECT_EQ(consumer->UpdateGreeks(3, records), S_OK);
    EXPECT_EQ(Greek(0), L"g0.500000");
    EXPECT_EQ(Greek(5), L"g0.250000");
    EXPECT_EQ(Greek(10), L"g-0.125000");

    // A refill of the same rows asks nothing again.
    grid->SetMarketFlowVisible(false);
    EXPECT_EQ(greeks.requests.size(), 1u);

    struct Move {
        const char* name;
        std::function<void()> move;
        bool newRange;
    };
    for (const Move& move : {Move{"a scroll", [&] { grid->ScrollToPrice(104.0); }, true},
                             Move{"another row count", [&] { grid->SetRowCount(7); }, true},
                             Move{"a re-centre", [&] { grid->CenterRow(0); }, true},
                             Move{"the column shown again",
                                  [&] {
                                      grid->ShowColumn(eLastType, false);
                                      grid->ShowColumn(eLastType, true);
                                  },
                                  false}}) {
        SCOPED_TRACE(move.name);
        const std::size_t before = greeks.requests.size();
        const Request last = greeks.requests.back();
        move.move();
        ASSERT_EQ(greeks.requests.size(), before + 1);
        EXPECT_EQ(greeks.requests.back(), visible());
        EXPECT_EQ(greeks.requests.back() != last, move.newRange);
    }
    EXPECT_EQ(greeks.unsubscribed, std::vector<IGreeksConsumer*>{consumer}) << "hiding the column";

    // A hub without a greeks provider answers nothing; the provider it is given next is asked at once.
    const std::size_t before = greeks.requests.size();
    hub.SetOptionProviders(nullptr, nullptr);
    grid->ScrollToPrice(110.0);
    EXPECT_EQ(greeks.requests.size(), before);
    hub.SetOptionProviders(nullptr, &greeks);
    ASSERT_EQ(greeks.requests.size(), before + 1);
    EXPECT_EQ(greeks.requests.back(), visible());

    // Another hub: the first one's provider lets the consumer go, the other's is asked for the rows.
    hubtest::HubWithView other;
    RecordingGreeks otherGreeks;
    other.hub.SetOptionProviders(nullptr, &otherGreeks);
    other.hub.OnSymbolInfo(hub.GetSymbolInfo());
    greeks.unsubscribed.clear();
    grid->SetMessageSender(&other.hub);
    EXPECT_EQ(greeks.unsubscribed, std::vector<IGreeksConsumer*>{consumer});
    ASSERT_FALSE(otherGreeks.requests.empty());
    EXPECT_EQ(otherGreeks.requests.back(), visible());
    grid.reset();
    other.hub.SetOptionProviders(nullptr, nullptr);
}

}  // namespace

#pragma GCC visibility pop
