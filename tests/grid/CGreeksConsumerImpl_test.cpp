// The greeks consumer: what a producer's delivery reaches, and the deliveries it refuses untouched.
#include "grid/CGreeksConsumerImpl.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/com/com_ptr.h"

namespace {

// Creates the consumer as a COM object on the test's thread and calls UpdateGreeks as a producer
// would. Listen installs a callback that stores each delivery, so a refused one shows both by its
// result code and by the unchanged list.
class CGreeksConsumerImplTest : public ::testing::Test {
protected:
    CGreeksConsumerImplTest()
    {
        CComObject<CGreeksConsumerImpl>* created = nullptr;
        EXPECT_EQ(CComObject<CGreeksConsumerImpl>::CreateInstance(&created), S_OK);
        // CreateInstance returns an object without a reference; this assignment takes the first
        // one and so keeps it alive.
        consumer = created;
    }
    void Listen()
    {
        consumer->SetCallback(
            [this](int count, const SGreeksData* records) { deliveries.emplace_back(records, records + count); });
    }

    CComPtr<CGreeksConsumerImpl> consumer;
    std::vector<std::vector<SGreeksData>> deliveries;
};

TEST_F(CGreeksConsumerImplTest, TheCallbackGetsTheRecordsAndWithoutOneTheDeliveryFails)
{
    SGreeksData records[] = {{100.25, 0.5}, {100.5, -0.25}};
    EXPECT_EQ(consumer->UpdateGreeks(2, records), E_FAIL);
    Listen();
    EXPECT_EQ(consumer->UpdateGreeks(2, records), S_OK);
    // A count of 0 allows a null pointer and still calls the callback, with an empty range.
    EXPECT_EQ(consumer->UpdateGreeks(0, nullptr), S_OK) << "nothing to deliver";
    ASSERT_EQ(deliveries.size(), 2u);
    ASSERT_EQ(deliveries[0].size(), 2u);
    EXPECT_EQ(deliveries[0][1].Price, 100.5);
    EXPECT_EQ(deliveries[0][1].Greek, -0.25);
    EXPECT_TRUE(deliveries[1].empty());

    // An empty callback counts as none, so deliveries fail again.
    consumer->SetCallback({});
    EXPECT_EQ(consumer->UpdateGreeks(2, records), E_FAIL);
    EXPECT_EQ(deliveries.size(), 2u);

    CComPtr<IGreeksConsumer> face;
    EXPECT_EQ(consumer->QueryInterface(IID_IGreeksConsumer, reinterpret_cast<void**>(&face)), S_OK);
    EXPECT_EQ(face.p, static_cast<IGreeksConsumer*>(consumer.p));
}

TEST_F(CGreeksConsumerImplTest, ABadDeliveryOrOneFromAnotherThreadReachesNothing)
{
    Listen();
    SGreeksData record{100.0, 1.0};
    EXPECT_EQ(consumer->UpdateGreeks(1, nullptr), E_POINTER);
    EXPECT_EQ(consumer->UpdateGreeks(-1, &record), E_INVALIDARG);
    // Both arguments are wrong here; the result shows that the count is checked before the
    // pointer.
    EXPECT_EQ(consumer->UpdateGreeks(-1, nullptr), E_INVALIDARG);
    HRESULT fromThread = S_OK;
    // The join makes the result readable afterwards. It starts as S_OK, so a call that never ran
    // would fail the test.
    std::thread([&] { fromThread = consumer->UpdateGreeks(1, &record); }).join();
    EXPECT_EQ(fromThread, RPC_E_WRONG_THREAD);
    EXPECT_TRUE(deliveries.empty());
}

}  // namespace
