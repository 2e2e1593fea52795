/*
 * Runs a real shell window against recording parts and a simulated market, so that tests can check
 * what the shell asked of its parts. The fixture's constructor loads the resources and wires site,
 * router and hub; Open then makes the shell with the parts factory, and the parts append their
 * calls to one log shared by reference. DeliverMarket pushes data in through the host's control,
 * and Take reads and empties the log. The shell pointer is null until Open, and the destructor
 * takes the shell down before the grid classes and resources.
 */
#include "tests/shell/ShellFixtures.h"

#include "platform/core/text.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/resources/library.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/temp_dir.h"

namespace shelltest {

// Looks up with find, as operator[] would insert an empty row for an unknown type and change what
// later lookups see.
IZControl* RecordingPanel::GetRow(int rowType)
{
    const auto found = rows.find(rowType);
    return found == rows.end() ? nullptr : found->second.get();
}

// The executioner is ignored and the create flag is only noted. A second call with the same type
// replaces the row, which destroys the old one and leaves earlier GetRow pointers dangling.
void RecordingPanel::AddRow(int rowType, IZCommandExecutioner*, int beforeType, bool create)
{
    Note("AddRow " + std::to_string(rowType) + " " + std::to_string(beforeType) + " " + std::to_string(create));
    rows[rowType] = std::make_unique<RecordingRow>(name_ + ".row" + std::to_string(rowType), log_, SIZE{100, 20});
}

// Noted even when there is no such row; the erase then does nothing.
void RecordingPanel::RemoveRow(int rowType)
{
    Note("RemoveRow " + std::to_string(rowType));
    rows.erase(rowType);
}

void RecordingPanel::SetQuantity(int quantity, const std::wstring& text)
{
    Note("SetQuantity " + std::to_string(quantity) + " " + platform::Utf8FromWide(text));
}

void RecordingPanel::SetQuantities(const std::vector<std::int32_t>& quantities)
{
    std::string text;
    // Each number brings its own leading space, so {1, 5} logs "SetQuantities 1 5" and an empty
    // list logs just "SetQuantities".
    for (std::int32_t q : quantities)
        text += " " + std::to_string(q);
    Note("SetQuantities" + text);
}

void RecordingPanel::SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                             bool cancelGlobal)
{
    // The five flags are run together as digits in parameter order: liquidate and cancelAll alone
    // give "10010".
    Note("SetCancelButtonsVisible " + std::to_string(liquidate) + std::to_string(cancelBuys) +
         std::to_string(cancelSells) + std::to_string(cancelAll) + std::to_string(cancelGlobal));
}

std::unique_ptr<IZTrelvoCtrlPanel> RecordingParts::CreateCtrlPanel(const ZTrelvoCtrlPanelCallbacks& callbacks)
{
    // The name and the slot below both depend on panelA still being null, so the name must be
    // chosen before the slot is filled. A third panel would be named PanelB too and take over that
    // pointer.
    auto panel = std::make_unique<RecordingPanel>(panelA ? "PanelB" : "PanelA", log_, callbacks);
    (panelA ? panelB : panelA) = panel.get();
    return panel;
}

std::unique_ptr<IZPositionInformationRow> RecordingParts::CreatePositionRow(int oteMode,
                                                                            IZPositionInformationControlOperations*,
                                                                            bool centre)
{
    auto row = std::make_unique<RecordingPositionRow>("Position", log_, SIZE{120, 18});
    // The requested mode is noted but not stored in the row, whose GetOTEDisplayMode answers its
    // own default until SetOTEDisplayMode is called.
    row->Note("Made " + std::to_string(oteMode) + " " + std::to_string(centre));
    positionRow = row.get();
    return row;
}

std::unique_ptr<IZTabControlRow> RecordingParts::CreateTabRow()
{
    // Wider than anything else: the fitter must never count it.
    auto row = std::make_unique<RecordingTabRow>("Tabs", log_, SIZE{5000, 24});
    tabRow = row.get();
    return row;
}

std::unique_ptr<IZgMenu> RecordingParts::CreateRadialMenu(std::function<void(const PlaceOrderInfo&)> placeOrder)
{
    auto made = std::make_unique<RecordingMenu>();
    // Kept so that Choose can call it, which is how a test places an order from the menu.
    made->placeOrder = std::move(placeOrder);
    menu = made.get();
    return made;
}

std::unique_ptr<IZStackedOrderWnd> RecordingParts::CreateStackedOrderWnd(IZStackedPopupController& controller,
                                                                         IZActionController&, IZShellMgr*,
                                                                         IZShellObject*, IZGrid&)
{
    auto made = std::make_unique<RecordingStackedWnd>(log_, controller);
    stacked = made.get();
    return made;
}

ShellTest::ShellTest()
{
    vexa::test::RegisterEnglishResources();
    const std::wstring path = platform::WideFromUtf8((vexa::test::BuildDir() / "resources" / "VexaRes.dll").string());
    resources_ = LoadLibraryW(path.c_str());
    EXPECT_TRUE(resources_);
    // The previous instance is kept because this setting is shared by the whole process and the
    // destructor has to put it back.
    previous_ = _AtlBaseModule.SetResourceInstance(resources_);
    platform::RegisterFlexGrid();
    parent_ = Make(WS_POPUP | WS_VISIBLE, RECT{20, 20, 620, 820});
    host.currentAccount = vexa::host::HostAccount{};  // a tradeable account
    host.market = &market;
    host.control = &control;
    host.confirmInsideOrderCalls = true;
    site.Init(host.Unknown());
    router.SetSite(&site);
    logger = new hubtest::RecordingLogger;
    hub.SetLogger(logger);
}

ShellTest::~ShellTest()
{
    // The members would only be destroyed after this body, too late for the shell: its window must
    // be gone before the grid class is unregistered and the resource library is freed.
    if (shell && shell->IsWindow())
        shell->DestroyWindow();
    shell.reset();
    platform::UnregisterFlexGrid();
    // The switches are global, so they are reset here to keep one test's settings out of the next.
    platform::FlexGridSwitches() = {};
    _AtlBaseModule.SetResourceInstance(previous_);
    FreeLibrary(resources_);
}

bool ShellTest::Open(bool withParts, IZShellHolder* holder)
{
    ZColorScheme colours;
    SetDefaultSchemeColors(colours);
    shell = std::make_unique<ZShell>(nullptr, colours, holder ? holder : &router, withParts ? factory : nullptr);
    shell->SetSiteService(&site);
    const RECT rect{0, 0, 400, 700};
    const bool made = hub.Init(&router, shell.get(), parent_, &rect);
    router.SetShellLayoutBatch(&shell->GetLayoutBatch());
    router.Attach(&hub, shell.get());
    Pump();
    // Read after the pump, so a window that was created but destroyed while messages ran also
    // counts as a failure.
    return made && shell->IsWindow();
}

void ShellTest::Pump()
{
    // Queued messages run first, since they may invalidate windows; the UpdateWindow calls then
    // paint what is pending at once.
    platform::PumpMessages();
    UpdateWindow(parent_);
    if (shell && shell->IsWindow()) {
        UpdateWindow(shell->m_hWnd);
        for (ZGrid* ladder : {&shell->GetMainGrid(), &shell->GetMarketGrid()})
            if (ladder->IsWindow()) {
                UpdateWindow(ladder->GetGridHostWindow());
                UpdateWindow(ladder->GetFlexWindow());
            }
    }
}

void ShellTest::DeliverMarket()
{
    market.DeliverSymbol(control);
    market.Deliver(control);
    Pump();
}

std::vector<std::string> ShellTest::Take(const std::string& prefix)
{
    std::vector<std::string> taken;
    // An empty prefix matches each entry. "PanelA" also takes the entries of its rows, such as
    // "PanelA.row3 Show 1"; entries that don't match are lost when the log is cleared.
    for (const std::string& entry : log)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            taken.push_back(entry);
    log.clear();
    return taken;
}

}  // namespace shelltest
