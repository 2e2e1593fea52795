// The ladder's studies menu over the real study processor with host study fakes, whose values reach the
// price cells as study marks through the hub-fed ladder, chosen through the menu loop's hook: the
// entries of a cell's studies, their ids and check marks, the all-studies count, the commands each entry
// runs, a command that meets a rebuilt list, and the menus that are not shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/CCellRow.h"
#include "grid/CPriceCell.h"
#include "grid/CStudyValueBoxProcessor.h"
#include "platform/window/hooks.h"
#include "platform/window/input.h"
#include "platform/window/menus.h"
#include "platform/window/modal_loop.h"
#include "tests/grid/ZGridFixture.h"
#include "tests/module/router/StudyFakes.h"

using namespace gridtest;

// Module-local, as the ladder the tests hold.
#pragma GCC visibility push(hidden)

namespace {

namespace input = platform::input;
using routertest::StudyId;

// What the menu showed of one item.
struct ShownItem {
    std::wstring text;
    UINT id = 0;
    bool checked = false;
    bool separator = false;
    std::vector<ShownItem> submenu;
};

std::vector<ShownItem> ReadMenu(HMENU menu)
{
    std::vector<ShownItem> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const auto at = static_cast<UINT>(position);
        ShownItem item;
        wchar_t text[128] = {};
        GetMenuStringW(menu, at, text, 128, MF_BYPOSITION);
        item.text = text;
        const UINT state = GetMenuState(menu, at, MF_BYPOSITION);
        item.checked = state & MF_CHECKED;
        item.separator = (state & MF_SEPARATOR) && !(state & MF_POPUP);
        if (const HMENU submenu = GetSubMenu(menu, position))
            item.submenu = ReadMenu(submenu);
        else
            item.id = GetMenuItemID(menu, position);
        items.push_back(item);
    }
    return items;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ZGridStudiesMenuTest : public ZGridTest {
protected:
    // 11 rows from 101.25 down to 98.75. The host's studies: RSI #2 (1), VWAP (2) and MACD (3) mark
    // 100.00 (row 5), MACD twice; MACD alone marks 99.00 (row 9); ATR (4) marks nothing.
    void SetUp() override
    {
        ASSERT_TRUE(OpenRows(11));
        SendSymbol();
        CComObject<CStudyListConsumer>* created = nullptr;
        CComObject<CStudyListConsumer>::CreateInstance(&created);
        studies = created;
        studies->SetStudySettings(settings);
        list->List({1, 2, 3, 4});
        const wchar_t* names[] = {L"RSI", L"VWAP", L"MACD", L"ATR"};
        for (std::uint32_t n = 1; n <= 4; ++n)
            list->Study(n).name = names[n - 1];
        list->Study(1).instance = 2;
        list->Study(1).values = {{100.0, L"a", 0x0000FF}};
        list->Study(2).values = {{100.0, L"b", 0x00FF00}};
        list->Study(3).values = {{100.0, L"c", 0xFF0000}, {100.0, L"d", 0xFF0000}, {99.0, L"e", 0xFF0000}};
        studies->SetStudyList(list);
        processor = std::make_unique<CStudyValueBoxProcessor>(studies, &compression);
        grid->SetStudyValueBoxProcessor(processor.get());
        processor->ValuesChanged();
        price = grid->GetColumnIndex(ePrice);
        ASSERT_EQ(RowOf(100.0), 5);
        ASSERT_EQ(RowOf(99.0), 9);
        list->calls.clear();
    }
    ~ZGridStudiesMenuTest() override
    {
        grid.reset();
        processor.reset();
        studies = nullptr;
    }

    // Shows the menu of the cell and, while it is open, reads it and clicks the item at the position
    // (in the submenu of that position when sub is not negative; nothing chosen for -1); the command
    // is left waiting in the queue. False when no menu was shown.
    bool ShowAndChoose(int column, int row, int position, int sub = -1)
    {
        shown.clear();
        bool tracked = false;
        HMENU submenu = nullptr;
        platform::ScopedModalLoopHook hook([&](const platform::ModalLoop& loop) {
            if (loop.kind != platform::ModalLoopKind::Menu)
                return;
            RECT r{};
            if (!loop.idle) {
                tracked = true;
                shown = ReadMenu(loop.menu);
                if (position < 0) {
                    input::KeyPress(VK_ESCAPE);
                } else if (GetMenuItemRect(nullptr, loop.menu, static_cast<UINT>(position), &r)) {
                    if (sub < 0) {
                        input::Click(Centre(r));
                    } else {
                        submenu = GetSubMenu(loop.menu, position);
                        input::MoveTo(Centre(r));
                    }
                }
            } else if (submenu && GetMenuItemRect(nullptr, submenu, static_cast<UINT>(sub), &r)) {
                input::Click(Centre(r));
                submenu = nullptr;
            }
        });
        grid->ShowContextMenu(column, row);
        return tracked;
    }

    CComPtr<routertest::FakeStudyList> list = new routertest::FakeStudyList;
    CComPtr<routertest::FakeStudySettings> settings = new routertest::FakeStudySettings;
    CComPtr<CStudyListConsumer> studies;
    std::unique_ptr<CStudyValueBoxProcessor> processor;
    int price = -1;
    std::vector<ShownItem> shown;
};

TEST_F(ZGridStudiesMenuTest, EachDistinctStudyOfTheCellGetsItsEntriesInIdOrderWithItsModeChecked)
{
    settings->modes = {{1, 0}, {2, 2}, {3, 1}};
    ASSERT_EQ(CellAt<CPriceCell>(5, ePrice).GetStudyMarks().size(), 4u);
    ASSERT_TRUE(ShowAndChoose(price, 5, -1));

    // The title, then per study two commands, the value-box submenu and a separator, then all studies.
    ASSERT_EQ(shown.size(), 1u + 3 * 4 + 1);
    EXPECT_EQ(shown[0].id, 0u);
    const wchar_t* names[] = {L"RSI#2", L"VWAP", L"MACD"};
    const int checkedMode[] = {0, 2, 1};
    for (unsigned k = 0; k < 3; ++k) {
        const ShownItem* study = &shown[1 + 4 * k];
        const std::wstring name = names[k];
        EXPECT_EQ(study[0].text, L"Edit " + name + L"...");
        EXPECT_EQ(study[0].id, 1025 + 5 * k);
        EXPECT_EQ(study[1].text, L"Remove " + name);
        EXPECT_EQ(study[1].id, 1026 + 5 * k);
        EXPECT_EQ(study[2].text, L"Value box of " + name);
        ASSERT_EQ(study[2].submenu.size(), 3u);
        for (unsigned mode = 0; mode < 3; ++mode) {
            EXPECT_EQ(study[2].submenu[mode].id, 1027 + 5 * k + mode);
            EXPECT_EQ(study[2].submenu[mode].checked, static_cast<int>(mode) == checkedMode[k]) << name << mode;
        }
        EXPECT_EQ(study[2].submenu[0].text, L"Nearest price");
        EXPECT_TRUE(study[3].separator);
    }
    EXPECT_EQ(shown.back().text, L"Edit all studies (4)...") << "the study list's count, not the cell's";
    EXPECT_EQ(shown.back().id, 35544u);
    platform::PumpMessages();
    EXPECT_TRUE(list->calls.empty()) << "dismissed";

    const auto built = grid->BuildStudyMenuItems(price, 5);
    ASSERT_EQ(built->size(), 3u);
    EXPECT_EQ(built->back().back().commandId, 1039u);
}

TEST_F(ZGridStudiesMenuTest, TheEntriesRunTheStudyCommandsTheModesAndTheAllStudiesCommand)
{
    // Positions: 0 title, 1-4 RSI, 5-8 VWAP, 9-12 MACD, 13 all studies.
    ASSERT_TRUE(ShowAndChoose(price, 5, 5));
    platform::PumpMessages();
    ASSERT_TRUE(ShowAndChoose(price, 5, 2));
    platform::PumpMessages();
    ASSERT_TRUE(ShowAndChoose(price, 5, 13));
    platform::PumpMessages();
    EXPECT_EQ(list->calls, (std::vector<std::wstring>{L"Command1 2", L"Command2 1", L"ListCommand"}));

    int changes = 0;
    const auto counted = processor->ValuesChanged.connect([&] { ++changes; });
    ASSERT_TRUE(ShowAndChoose(price, 5, 7, 2));
    platform::PumpMessages();
    EXPECT_EQ(settings->modes[2], 2) << "VWAP's third mode";
    EXPECT_EQ(changes, 1) << "the value boxes are refreshed";
    ASSERT_TRUE(ShowAndChoose(price, 5, 3, 1));
    platform::PumpMessages();
    EXPECT_EQ(settings->modes[1], 1);
    ASSERT_TRUE(ShowAndChoose(price, 5, -1));
    EXPECT_TRUE(shown[7].submenu[2].checked) << "the host's mode, read again";
}

TEST_F(ZGridStudiesMenuTest, ACommandThatArrivesAfterTheListWasRebuiltActsOnTheNewList)
{
    ASSERT_TRUE(ShowAndChoose(price, 5, 1));   // RSI's first command, 1025, waits in the queue
    ASSERT_TRUE(ShowAndChoose(price, 9, -1));  // the next menu rebuilds the list before its loop runs it
    platform::PumpMessages();
    EXPECT_EQ(list->calls, std::vector<std::wstring>{L"Command1 3"});

    grid->OnStudyMenuCommand(1030);  // no such entry in the list of one study
    grid->OnStudyMenuCommand(0);
    EXPECT_EQ(list->calls.size(), 1u);
}

TEST_F(ZGridStudiesMenuTest, NoMenuWithoutMarksAProcessorOrAReceiverWindow)
{
    EXPECT_FALSE(ShowAndChoose(price, 4, -1)) << "no study marks";
    EXPECT_TRUE(grid->BuildStudyMenuItems(price, 4)->empty());
    EXPECT_FALSE(ShowAndChoose(grid->GetColumnIndex(eDOM), 5, -1)) << "not a price cell";
    EXPECT_FALSE(ShowAndChoose(price, -1, -1));
    EXPECT_FALSE(ShowAndChoose(price, grid->GetRows().Count(), -1));
    EXPECT_FALSE(ShowAndChoose(-1, 5, -1));

    // A receiver that cannot be made shows nothing; the next menu makes it.
    static HHOOK refusing = nullptr;
    refusing = SetWindowsHookExW(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return code == HCBT_CREATEWND ? 1 : CallNextHookEx(refusing, code, wParam, lParam);
        },
        nullptr, 0);
    EXPECT_FALSE(ShowAndChoose(price, 5, -1));
    UnhookWindowsHookEx(refusing);
    EXPECT_TRUE(ShowAndChoose(price, 5, -1));

    grid->SetStudyValueBoxProcessor(nullptr);
    EXPECT_FALSE(ShowAndChoose(price, 5, -1)) << "no study processor";
    EXPECT_TRUE(grid->BuildStudyMenuItems(price, 5)->empty());
    grid->OnStudyMenuCommand(35544);
    EXPECT_TRUE(list->calls.empty());
}

}  // namespace

#pragma GCC visibility pop
