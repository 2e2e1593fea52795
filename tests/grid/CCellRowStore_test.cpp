// The row store: resizing at the bottom or the top, and the lookup of a row by price.
#include <gtest/gtest.h>

#include "tests/grid/GridFixtures.h"

namespace gridtest {
namespace {

TEST(CCellRowStoreTest, ResizingKeepsTheTopOrTheBottomAndTheLookupNeedsTheDescendingOrder)
{
    CCellRowStore store([] { return std::make_unique<PricedRow>(); });
    store.Resize(4, false);
    for (int r = 0; r < 4; ++r)
        store.As<PricedRow>(r).price = 10.0 - r;
    EXPECT_EQ(store.FindRowByPrice(8.0), 2);
    EXPECT_EQ(store.FindRowByPrice(8.0 + 1e-8), 2);
    EXPECT_EQ(store.FindRowByPrice(8.5), -1);
    EXPECT_EQ(store.FindRowByPrice(OM_NO_PRICE), -1);
    store.Resize(2, true);  // the top rows go
    EXPECT_EQ(store.Count(), 2);
    EXPECT_EQ(store.At(0).GetPrice(), 8.0);
    store.Resize(3, false);
    EXPECT_EQ(store.At(2).GetPrice(), OM_NO_PRICE);
    store.Resize(-1, false);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.FindRowByPrice(8.0), -1);
}

}  // namespace
}  // namespace gridtest
