// The instrument tabs: records and captions, the new tab, closing, the tab settings, quantities per
// tab, keys and the hub's events, with a recording shell side that stores the symbol back as the shell
// does and the fake view as the shell's settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "module/hub/ZMarketRecords.h"
#include "popups/ZUpperTab.h"
#include "shell/faces/IZTabControlRow.h"
#include "shell/faces/IZUpperTabOperations.h"
#include "tests/module/hub/HubFixtures.h"
#include "tests/popups/FramedPopupFixture.h"

namespace vexa::test {
namespace {

using Calls = std::vector<std::string>;

std::string Narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// The shell's side: records every call and, like the shell, hands a new symbol back to the strip.
class RecordingTabOperations : public IZUpperTabOperations {
public:
    explicit RecordingTabOperations(ZUpperTab& strip) : strip_(strip) {}
    void OnKeyDown(int key, bool flag) override { Note("keydown " + std::to_string(key) + (flag ? " t" : " f")); }
    void OnKeyUp(int key, bool flag) override { Note("keyup " + std::to_string(key) + (flag ? " t" : " f")); }
    void ReturnFocus(bool) override { Note("focus"); }
    void ChangeSymbol(const std::wstring& symbol) override
    {
        Note("symbol " + Narrow(symbol));
        strip_.SetActiveTabSymbol(symbol);
    }
    void OnTabSwitching() override { Note("switching " + std::to_string(strip_.GetRecords().GetActive())); }

    Calls Take() { return std::exchange(calls, {}); }
    Calls calls;

private:
    void Note(std::string c) { calls.push_back(std::move(c)); }
    ZUpperTab& strip_;
};

// The fake view as the shell's settings, noting the editor and the keys it is handed too.
class SettingsView : public hubtest::FakeView {
public:
    void OpenSymbolEditor() override { calls.push_back("OpenSymbolEditor"); }
    bool ProcessKeyDown(int key) override
    {
        calls.push_back("ProcessKeyDown " + std::to_string(key));
        return true;
    }
    void ProcessKeyUp(int key) override { calls.push_back("ProcessKeyUp " + std::to_string(key)); }
};

ZSymbolInfo Instrument(const std::wstring& symbol, const std::wstring& shortSymbol = L"",
                       const std::wstring& shortSymbol2 = L"")
{
    ZSymbolInfo info;
    info.Symbol = symbol;
    info.ShortSymbol = shortSymbol.empty() ? symbol : shortSymbol;
    info.ShortSymbol2 = shortSymbol2;
    info.contractType = static_cast<eZContractType>(0);
    return info;
}

class UpperTabTest : public FramedPopupTest {
protected:
    UpperTabTest()
    {
        strip.Init(nullptr, nullptr, &ops, &settings, false);
        strip.Create(1, owner, RECT{0, 0, 360, 40});
        ops.Take();
        settings.calls.clear();
    }
    // The shell shows an instrument on the active tab: its symbol back, then its record from the hub.
    void Show(const std::wstring& symbol)
    {
        strip.SetActiveTabSymbol(symbol);
        strip.OnSymbolInfo(Instrument(symbol));
    }
    std::vector<std::string> Symbols() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < ZUpperTabRecords::kCount; ++i)
            out.push_back(Narrow(strip.GetRecords()[i].proposedSymbol));
        return out;
    }
    void Settings(std::array<std::wstring, 4> symbols, int active)
    {
        ZTabsSettings s;
        s.symbols = symbols;
        s.active = active;
        strip.SetTabsSettings(s);
    }
    // Four used tabs A..D, the last one active.
    void FourTabs()
    {
        Show(L"A");
        for (const wchar_t* s : {L"B", L"C", L"D"}) {
            strip.SelectTab(strip.GetUsedTabs(), false);
            Show(s);
        }
        ops.Take();
        settings.calls.clear();
    }

    SettingsView settings;
    ZUpperTab strip;
    RecordingTabOperations ops{strip};
};

TEST(SplitAtSign, SplitsAtTheSignNearestTheMiddleOrLast)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* first;
        const wchar_t* second;
    };
    const Case cases[] = {
        {L"ABC-DEF", L"ABC", L"-DEF"},
        {L"A+B-CDEF", L"A+B", L"-CDEF"},
        {L"AB+CDEFG", L"AB", L"+CDEFG"},
        {L"-ABC", L"-ABC", L""},
        {L"A-", L"A-", L""},
        {L"-", L"-", L""},
        {L"", L"", L""},
        {L"ABCDEF", L"ABCDEF", L""},
        {L"ABCDE-", L"ABCDE", L"-"},
    };
    for (const Case& c : cases) {
        std::wstring first, second;
        SplitAtSign(c.text, first, second);
        EXPECT_EQ(first, c.first) << Narrow(c.text);
        EXPECT_EQ(second, c.second) << Narrow(c.text);
    }
}

TEST(UpperTabRecords, CaptionsComeFromTheShortSymbolsAndTheRootForAnInvalidContract)
{
    ZUpperTabRecords records;
    ZSymbolInfo info = Instrument(L"ESZ6", L"ES", L"Z6");
    info.RootSymbol = L"ES+NQ";
    info.ProposedSymbol = L"<SAVE>";
    records.FillFromSymbolInfo(0, info);
    EXPECT_EQ(records[0].proposedSymbol, L"ESZ6");  // <SAVE>: short symbol + short symbol 2
    std::wstring l1, l2;
    records.GetCaption(0, l1, &l2);
    EXPECT_EQ(l1 + L"|" + l2, L"ES|Z6");
    records.GetCaption(0, l1, nullptr);
    EXPECT_EQ(l1, L"ESZ6");
    records.GetFallbackCaption(0, l1, &l2);
    EXPECT_EQ(l1 + L"|" + l2, L"ES|Z6");
    info.contractType = static_cast<eZContractType>(ZUpperTabRecord::kInvalidContract);
    info.ShortSymbol = L"CL-BRN";
    info.ShortSymbol2 = L"";
    info.ProposedSymbol = L"spread";
    records.FillFromSymbolInfo(1, info);
    EXPECT_EQ(records[1].caption1 + L"|" + records[1].caption2, L"CL|-BRN");
    records.GetFallbackCaption(1, l1, &l2);
    EXPECT_EQ(l1 + L"|" + l2, L"ES|+NQ");
    // A record without a first line shows its proposed symbol.
    records[2].proposedSymbol = L"typed";
    records.GetCaption(2, l1, &l2);
    EXPECT_EQ(l1 + L"|" + l2, L"typed|");
}

TEST(UpperTabRecords, ACaptionLongerThanATabShowsIsCutAndTheRecordKeepsTheWholeText)
{
    const std::size_t longest = IZTabControlRow::kLongestCaption;
    const std::wstring cut = std::wstring(longest, L'W') + L"...";
    struct Case {
        std::size_t length;
        bool cut;
    };
    for (const Case c : {Case{longest, false}, Case{longest + 1, true}, Case{100000, true}}) {
        SCOPED_TRACE(c.length);
        const std::wstring text(c.length, L'W');
        ZUpperTabRecords records;
        records[0].proposedSymbol = text;
        ZSymbolInfo info = Instrument(L"ESZ6", text, L"");
        info.RootSymbol = text;
        info.contractType = static_cast<eZContractType>(ZUpperTabRecord::kInvalidContract);
        records.FillFromSymbolInfo(1, info);
        std::wstring l1, l2;
        records.GetCaption(0, l1, &l2);
        EXPECT_EQ(l1, c.cut ? cut : text);
        records.GetCaption(1, l1, nullptr);
        EXPECT_EQ(l1, c.cut ? cut : text);
        records.GetFallbackCaption(1, l1, &l2);
        EXPECT_EQ(l1, c.cut ? cut : text);
        EXPECT_EQ(records[0].proposedSymbol, text);
        EXPECT_EQ(records[1].caption1, text);
    }
}

TEST_F(UpperTabTest, AFreshStripShowsOneTabAndTheNewTab)
{
    EXPECT_EQ(strip.GetItemCount(), 2);
    EXPECT_EQ(strip.GetUsedTabs(), 1);
    std::wstring l1;
    strip.GetTabCaption(0, l1, nullptr);
    EXPECT_EQ(l1, L"");
}

TEST_F(UpperTabTest, ChoosingTheNewTabCopiesThePreviousTabAndOpensTheEditor)
{
    Show(L"A");
    strip.SetQuantity(7);
    ops.Take();
    strip.SelectTab(1, false);
    EXPECT_EQ(ops.Take(), (Calls{"switching 1", "symbol A", "focus"}));
    EXPECT_EQ(settings.calls.back(), "OpenSymbolEditor");
    EXPECT_EQ(strip.GetUsedTabs(), 2);
    EXPECT_EQ(strip.GetItemCount(), 3);
    EXPECT_EQ(strip.GetRecords()[1].symbol, L"A");
    EXPECT_EQ(strip.GetRecords()[1].quantity, 7);
    EXPECT_FALSE(strip.GetItem(1).thermometerEnabled);

    // With three used tabs the new tab makes four, and no new tab remains.
    strip.SelectTab(2, false);
    strip.SelectTab(3, false);
    EXPECT_EQ(strip.GetUsedTabs(), 4);
    EXPECT_EQ(strip.GetItemCount(), 4);
}

TEST_F(UpperTabTest, ClosingTheActiveLastOfFourTabsShowsTheNewTabAgainWithThePreviousActive)
{
    FourTabs();
    ASSERT_EQ(strip.GetRecords().GetActive(), 3);
    strip.CloseTab(3);
    EXPECT_EQ(strip.GetUsedTabs(), 3);
    EXPECT_EQ(strip.GetItemCount(), 4);
    EXPECT_EQ(strip.GetRecords().GetActive(), 2);
    EXPECT_EQ(Symbols(), (std::vector<std::string>{"A", "B", "C", ""}));
    EXPECT_EQ(ops.Take(), (Calls{"switching 2", "symbol C", "focus"}));
}

TEST_F(UpperTabTest, ClosingATabBeforeTheActiveOneKeepsItsInstrument)
{
    FourTabs();
    strip.SelectTab(2, false);  // C
    ops.Take();
    strip.CloseTab(0);
    EXPECT_EQ(strip.GetRecords().GetActive(), 1);
    EXPECT_EQ(Symbols(), (std::vector<std::string>{"B", "C", "D", ""}));
    EXPECT_EQ(ops.Take(), (Calls{"switching 1", "symbol C", "focus"}));
    // With one used tab and the new tab nothing closes.
    ZTabsSettings one;
    one.symbols = {L"X", L"", L"", L""};
    strip.SetTabsSettings(one);
    strip.CloseTab(0);
    EXPECT_EQ(strip.GetUsedTabs(), 1);
}

TEST_F(UpperTabTest, TabSettingsRebuildTheTabsAndKeepTheCaptionsOfKnownSymbols)
{
    Show(L"C");
    Settings({L"A", L"", L"C", L""}, 3);
    EXPECT_EQ(strip.GetUsedTabs(), 3);  // the middle tab stays empty
    EXPECT_EQ(strip.GetRecords().GetActive(), 2);
    EXPECT_EQ(strip.GetRecords()[2].symbol, L"C");  // kept from the old record
    EXPECT_EQ(strip.GetRecords()[0].symbol, L"");
    ZTabsSettings out;
    strip.GetTabsSettings(out);
    EXPECT_EQ(out.active, 2);
    EXPECT_EQ(out.symbols[2], L"C");

    // An active index outside 0..3 becomes 0; four empty symbols leave one used tab.
    Settings({L"", L"", L"", L""}, 9);
    EXPECT_EQ(strip.GetUsedTabs(), 1);
    EXPECT_EQ(strip.GetRecords().GetActive(), 0);
    // The same symbols with another active index only select it; past the new tab it is the last.
    Settings({L"A", L"B", L"", L""}, 0);
    ops.Take();
    Settings({L"A", L"B", L"", L""}, 1);
    EXPECT_EQ(strip.GetRecords().GetActive(), 1);
    EXPECT_EQ(ops.Take(), (Calls{"switching 1", "symbol B", "focus"}));
    Settings({L"A", L"B", L"", L""}, 3);
    EXPECT_EQ(strip.GetRecords().GetActive(), 1);
}

TEST_F(UpperTabTest, ASwitchBackRestoresTheTabsQuantityExceptAfterAnAccountChange)
{
    Show(L"A");
    strip.SelectTab(1, false);
    Show(L"B");
    strip.SetQuantity(5);
    strip.SelectTab(0, false);  // A, first visit since the rebuild: the shell's quantity stays
    strip.SetQuantity(3);
    settings.calls.clear();
    strip.SelectTab(1, false);  // back to B: its 5 again
    EXPECT_NE(std::find(settings.calls.begin(), settings.calls.end(), "SetQuantity 5"), settings.calls.end());
    strip.OnAccountChanged(2);
    settings.calls.clear();
    strip.SelectTab(0, false);  // visited before, but the account changed
    EXPECT_EQ(std::find(settings.calls.begin(), settings.calls.end(), "SetQuantity 3"), settings.calls.end());
    EXPECT_TRUE(strip.IsQuantityKnown(0));
}

TEST_F(UpperTabTest, NavigationAndDigitKeysGoToTheShellAndOthersToItsSettings)
{
    for (int key : std::initializer_list<int>{VK_LEFT, VK_RIGHT, VK_TAB, VK_HOME, VK_UP, VK_DOWN, VK_DELETE, VK_RETURN,
                                              VK_ESCAPE, '0', '9', VK_NUMPAD0, VK_NUMPAD9}) {
        strip.OnKeyDown(key);
        EXPECT_EQ(ops.Take(), (Calls{"focus", "keydown " + std::to_string(key) + " f"})) << key;
    }
    for (int key : std::initializer_list<int>{0, 'A', VK_F1, VK_SPACE, 255, -1, 100000}) {
        strip.OnKeyDown(key);
        strip.OnKeyUp(key);
        EXPECT_EQ(ops.Take(), (Calls{"focus", "focus"})) << key;
        EXPECT_EQ(settings.calls, (std::vector<std::string>{"ProcessKeyDown " + std::to_string(key),
                                                            "ProcessKeyUp " + std::to_string(key)}));
        settings.calls.clear();
    }
}

TEST_F(UpperTabTest, HubEventsFillTheirTabsAndIgnoreRecordsWithoutSymbols)
{
    Show(L"A");
    strip.SelectTab(1, false);
    Show(L"B");
    // A thermometer for tab A while B is active; one for no tab; one without a symbol.
    strip.OnThermometerData(L"A", 1, 3, 0.5, 2, true);
    strip.OnThermometerData(L"Z", 1, 3, 0.5, 2, true);
    strip.OnThermometerData(L"", 1, 3, 0.5, 2, true);
    EXPECT_TRUE(strip.GetItem(0).thermometerEnabled);
    EXPECT_FALSE(strip.GetItem(1).thermometerEnabled);
    // An empty symbol, or a reference record without a proposed symbol, changes nothing.
    strip.OnSymbolInfo(ZSymbolInfo{});
    strip.OnReferenceSymbolInfo(Instrument(L"A"));
    EXPECT_EQ(strip.GetRecords()[1].symbol, L"B");
    // A reference record refills the used tab of its proposed symbol.
    ZSymbolInfo reference = Instrument(L"A", L"AA");
    reference.ProposedSymbol = L"A";
    strip.OnReferenceSymbolInfo(reference);
    EXPECT_EQ(strip.GetRecords()[0].caption1, L"AA");
    // "<SAVE>" keeps the active tab's proposed symbol.
    ZSymbolInfo saved = Instrument(L"B2");
    saved.ProposedSymbol = L"<SAVE>";
    strip.OnSymbolInfo(saved);
    EXPECT_EQ(strip.GetRecords()[1].proposedSymbol, L"B");
    EXPECT_EQ(strip.GetRecords()[1].symbol, L"B2");
}

// The host could not resolve the symbol typed into a tab: the tab shows the instrument still on screen
// again, with the current quantity unmodified, and its thermometer off; without a data provider only
// the thermometer goes off.
TEST_F(UpperTabTest, AFailedResolutionPutsTheShownInstrumentBackOnTheTab)
{
    hubtest::HubWithView world;
    world.hub.OnSymbolInfo(Instrument(L"A"));
    for (const bool provider : {true, false}) {
        SCOPED_TRACE(provider ? "with a data provider" : "without one");
        strip.Init(nullptr, provider ? &world.hub : nullptr, &ops, &settings, false);
        Settings({L"", L"", L"", L""}, 0);
        Show(L"A");
        strip.SelectTab(1, false);  // the new tab, where the trader types a symbol
        strip.SetActiveTabSymbol(L"BAD");
        strip.SetQuantity(9);
        strip.SetQuantityModified(true);
        strip.OnThermometerData(L"A", 1, 3, 0.5, 2, true);  // the tab still holds the copy of A
        ASSERT_TRUE(strip.GetItem(1).thermometerEnabled);
        strip.OnResolutionFailed();
        EXPECT_FALSE(strip.GetItem(1).thermometerEnabled);
        EXPECT_TRUE(strip.GetItem(0).thermometerEnabled);
        EXPECT_EQ(strip.GetRecords().GetActive(), 1);
        EXPECT_EQ(Symbols()[1], provider ? "A" : "BAD");
        EXPECT_EQ(strip.GetRecords()[1].symbol, L"A");
        EXPECT_EQ(strip.IsQuantityModified(), !provider);
        EXPECT_EQ(strip.GetRecords()[1].quantity, 9);
    }
}

TEST_F(UpperTabTest, AClickRunsTheTabCommandEveryTime)
{
    struct Executor : IZCommandExecutioner {
        bool Execute(int command, int argument) override
        {
            runs.push_back({command, argument});
            return true;
        }
        std::vector<std::pair<int, int>> runs;
    } executor;
    strip.SetCommand(std::make_unique<ZCommand>(&executor, ZUpperTab::kTabCommandId));
    strip.OnTabClicked(0);
    strip.OnTabClicked(0);
    ASSERT_EQ(executor.runs.size(), 2u);
    EXPECT_EQ(executor.runs[0], (std::pair<int, int>{24, kNoCommandArgument}));
}

}  // namespace
}  // namespace vexa::test
