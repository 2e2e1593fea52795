#include "grid/ZGrid.h"

#include <gtest/gtest.h>

#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/dialog_template.h"
#include "platform/resources/library.h"
#include "platform/window/input.h"
#include "tests/grid/ZGridFixture.h"
#include "tests/platform/controls/dialog_items.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_window.h"

using namespace gridtest;
namespace input = platform::input;

namespace {

// An object of the grid's class id that answers nothing but IUnknown.
class PlainControl final : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ULONG refs_ = 0;
};

// A resource module whose dialog 26007 holds a grid of that many columns.
class LadderDialogModule {
public:
    explicit LadderDialogModule(LONG columns)
    {
        platform::DialogTemplate dialog;
        dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
        dialog.cx = 175;
        dialog.cy = 307;
        dialog.pointSize = 8;
        dialog.faceName = L"MS Sans Serif";
        dialog.items = {vexa::test::DialogItem(0, L"{C0A63B86-4B21-11D3-BD95-D426EF2C7949}", WS_VISIBLE,
                                               ZGrid::kGridItem, 0, 0, 213, 307)};
        platform::FlexGridInit init;
        init.rows = 20;
        init.cols = columns;
        platform::ResourceFileWriter writer;
        writer.Add(platform::ResourceType::Dialog, ZGrid::IDD, platform::EncodeDialogTemplate(dialog));
        writer.Add(platform::ResourceType::DialogInit, ZGrid::IDD,
                   platform::EncodeDialogInit(
                       {{static_cast<std::uint32_t>(ZGrid::kGridItem), platform::EncodeFlexGridInit(init)}}));
        EXPECT_TRUE(writer.WriteTo(dir_ / "ladder.res"));
        module_ = LoadLibraryW(platform::WideFromUtf8((dir_ / "ladder.res").string()).c_str());
    }
    ~LadderDialogModule() { FreeLibrary(module_); }
    HMODULE Get() const { return module_; }

private:
    vexa::test::TempDir dir_;
    HMODULE module_ = nullptr;
};

std::wstring WindowText(HWND hwnd)
{
    wchar_t text[64] = {};
    GetWindowTextW(hwnd, text, 64);
    return text;
}

}  // namespace

class ZGridCreationTest : public ZGridTest {
protected:
    ZGridCreationTest()
    {
        ZGrid::Trace() = [this](int level, const char* text) { traces.push_back(std::to_string(level) + " " + text); };
    }
    ~ZGridCreationTest() override
    {
        ZGrid::Trace() = [](int, const char*) {};
        platform::FlexGridSwitches() = {};
    }
    std::vector<std::string> traces;
};

TEST_F(ZGridCreationTest, TheDialogHostsTheGridWithItsRowsAtSixteenPixelsAndTheLadderTitle)
{
    ASSERT_TRUE(grid->Create(parent_));
    EXPECT_TRUE(traces.empty());
    wchar_t className[16] = {};
    GetClassNameW(grid->m_hWnd, className, 16);
    EXPECT_STREQ(className, L"#32770");
    EXPECT_EQ(WindowText(grid->m_hWnd), L"Trelvo::ZGrid");
    // Made hidden and 0 x 0: the trading view shows and sizes it.
    RECT window{};
    GetWindowRect(grid->m_hWnd, &window);
    EXPECT_EQ(window.right - window.left, 0);
    EXPECT_EQ(window.bottom - window.top, 0);
    EXPECT_FALSE(IsWindowVisible(grid->m_hWnd));

    const HWND host = grid->GetGridHostWindow();
    ASSERT_EQ(host, GetDlgItem(grid->m_hWnd, ZGrid::kGridItem));
    EXPECT_EQ(GetWindowLongW(host, GWL_STYLE) & (WS_CLIPCHILDREN | WS_BORDER), WS_CLIPCHILDREN | WS_BORDER);
    EXPECT_EQ(grid->GetFlexWindow(), grid->GetFlexGrid().GethWnd());
    EXPECT_EQ(GetFocus(), grid->GetFlexWindow());  // the host passes the focus on to the grid
    EXPECT_EQ(grid->GetTwipsPerPixel(), 15.0);
    EXPECT_EQ(grid->GetRowCount(), 50);
    EXPECT_EQ(grid->GetRows().Count(), 50);
    EXPECT_EQ(grid->GetFlexGrid().GetRowHeight(0), 240);
    EXPECT_EQ(grid->GetFlexGrid().GetRowHeight(49), 240);
    EXPECT_TRUE(grid->GetMemoryDC());
    EXPECT_TRUE(grid->IsAdvised());
    EXPECT_FALSE(grid->IsSymbolEditorOpen());
}

TEST_F(ZGridCreationTest, AGridThatCannotServeTheLadderLeavesNoWindow)
{
    // A control of the grid's class without its interface.
    ATL::AtlAxRegisterControl(CLSID_VSFlexGrid,
                              [](HWND host, std::span<const std::uint8_t>, CComPtr<IUnknown>& object) {
                                  object = new PlainControl;
                                  return CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, host,
                                                         nullptr, nullptr, nullptr) != nullptr;
                              });
    EXPECT_FALSE(grid->Create(parent_));
    EXPECT_FALSE(grid->IsWindow());
    platform::RegisterFlexGrid();

    // A grid whose events cannot be advised.
    platform::FlexGridSwitches().refuseEvents = true;
    ZGrid silent(ZColorScheme{}, 0);
    AddTradingViewColumns(silent);
    EXPECT_FALSE(silent.Create(parent_));
    EXPECT_FALSE(silent.IsWindow());
    platform::FlexGridSwitches().refuseEvents = false;

    // Grids of 9 and 11 columns for the ladder's 10.
    for (LONG columns : {9, 11}) {
        LadderDialogModule module(columns);
        UseResources(module.Get());
        ZGrid ladder(ZColorScheme{}, 0);
        AddTradingViewColumns(ladder);
        EXPECT_FALSE(ladder.Create(parent_)) << columns;
        EXPECT_FALSE(ladder.IsWindow()) << columns;
        UseResources(nullptr);
    }
    EXPECT_EQ(traces, (std::vector<std::string>{"4 VSFlex grid is not registered (QueryControl - failed)!\n",
                                                "4 VSFlex grid is not registered! (AtlAdviseSinkMap - failed)\n",
                                                "4 VSFlex contains wrong column's number.\n",
                                                "4 VSFlex contains wrong column's number.\n"}));

    // Without the grid control the dialog itself cannot be made.
    platform::UnregisterFlexGrid();
    platform::FlexGridSwitches().unregistered = true;
    platform::RegisterFlexGrid();
    ZGrid absent(ZColorScheme{}, 0);
    AddTradingViewColumns(absent);
    EXPECT_FALSE(absent.Create(parent_));
}
