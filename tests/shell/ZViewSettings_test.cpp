/*
 * Tests the starting values of a view's settings and the rule that Apply stores a value and runs
 * its callback only on a real change. Fields are chosen by pointer to member, so the same call
 * serves a number and a vector. Set takes no callback and just stores.
 */
#include "shell/ZViewSettings.h"

#include <gtest/gtest.h>

TEST(ZViewSettings, AViewStartsWithItsDefaults)
{
    const ZViewSettingsStore store(L"Tahoma");
    const ZViewSettings& s = store.Get();
    // The font face is the one default here that comes from the constructor argument.
    EXPECT_EQ(s.fontFace, L"Tahoma");
    EXPECT_EQ(s.marketWindowRows, 5u);
    EXPECT_EQ(s.quantityButtons, (std::vector<std::int32_t>{1, 5, 10, 20, 50, 100}));
    EXPECT_EQ(s.defaultStopAction, Z_STOP_ACTION);
    EXPECT_EQ(s.fastClickPreference, Z_FASTCLICK_ON_BUYSELL);
    EXPECT_EQ(s.fastClickMode, Z_FASTCLICK_ON_BUYSELL);
    EXPECT_EQ(s.displayTradeVolume, 0);
    EXPECT_TRUE(s.domVisible);
    EXPECT_TRUE(s.marketFlowVisible);
    EXPECT_TRUE(s.positionVisible);
    EXPECT_TRUE(s.keyboardTrading);
    EXPECT_FALSE(s.manualFill);
    EXPECT_FALSE(s.headsUpMenu);
    EXPECT_FALSE(s.greeksVisible);
    EXPECT_FALSE(s.splitMarket);
    EXPECT_FALSE(s.sweep);
    EXPECT_FALSE(s.dynamicMode);
}

TEST(ZViewSettings, AFieldIsStoredAndPushedOnlyWhenItChanges)
{
    ZViewSettingsStore store(L"");
    std::vector<int> pushed;
    // The push sees the value stored.
    auto push = [&] { pushed.push_back(store.Get().watermarks); };
    // The field already starts at 0, so this is no change.
    EXPECT_FALSE(store.Apply(&ZViewSettings::watermarks, 0, push));
    EXPECT_TRUE(store.Apply(&ZViewSettings::watermarks, 2, push));
    EXPECT_FALSE(store.Apply(&ZViewSettings::watermarks, 2, push));
    EXPECT_TRUE(store.Apply(&ZViewSettings::watermarks, 1, push));
    // Four calls give two pushes: 0 equals the start and the second 2 repeats the first.
    EXPECT_EQ(pushed, (std::vector<int>{2, 1}));

    std::vector<std::int32_t> buttons{2, 4};
    EXPECT_TRUE(store.Apply(&ZViewSettings::quantityButtons, buttons, [] {}));
    EXPECT_EQ(store.Get().quantityButtons, buttons);
    store.Set(&ZViewSettings::marketWindowRows, 9u);
    EXPECT_EQ(store.Get().marketWindowRows, 9u);
}
