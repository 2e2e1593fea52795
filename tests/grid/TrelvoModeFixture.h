// The drag modes' wide ladder, made for the second family: its first re-centre makes the family's base
// mode (initial mode id 9).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "module/site/ZColorScheme.h"
#include "tests/grid/DragModeFixture.h"

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace gridtest {

class TrelvoModeTest : public DragModeTest {
protected:
    void SetUp() override
    {
        Remake(9);
        ASSERT_TRUE(OpenRows(7, 640, 400));
        SendSymbol(1.0, 12.0);
        ASSERT_EQ(ModeId(), 9);
        grid->SetQuantity(7, L"7");
    }

    // A new ladder (not open) whose first mode is made for the id.
    void Remake(int initialModeId)
    {
        grid.reset();
        ZColorScheme colours;
        SetDefaultSchemeColors(colours);
        grid = std::make_unique<ZGrid>(colours, initialModeId);
        AddTradingViewColumns(*grid);
    }
    void SelectRow(double price) { grid->SetCurrentRow(RowOf(price)); }
    static bool Called(const std::vector<std::string>& calls, const std::string& call)
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    template <class Mode>
    Mode& As()
    {
        auto* mode = dynamic_cast<Mode*>(grid->GetMode());
        EXPECT_TRUE(mode);
        return *mode;
    }
};

}  // namespace gridtest

#pragma GCC visibility pop
