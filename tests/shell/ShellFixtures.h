// The shell as the control wires it: the test host with a tradeable account behind the real site
// service and router, the real hub, the simulated market reaching the router through the host's
// control calls, and the shell created in a parent window with its real ladders over dialog 26007 of
// VexaRes.dll. The parts the shell does not build come from a factory of recording parts, which note
// every call as "<part> <call> <arguments>" in one log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/SimulatedMarket.h"
#include "host/TestHost.h"
#include "host/session/VexaControlForwarder.h"
#include "module/hub/CancelOrdersReport.h"
#include "module/hub/IZMessenger.h"
#include "module/hub/ZShellMgr.h"
#include "module/router/DornManager.h"
#include "module/site/DornSiteService.h"
#include "shell/ZShell.h"
#include "tests/module/hub/HubFixtures.h"
#include "tests/platform/window/window_fixture.h"

#pragma GCC visibility push(hidden)

namespace shelltest {

using Log = std::vector<std::string>;

// A part that notes its calls and measures as its size, whatever the font.
template <class Base>
class Recording : public Base {
public:
    // The log is held by reference, so it must outlive the part; the fixture declares its log
    // ahead of the factory and the shell for this.
    Recording(std::string name, Log& log, SIZE size) : name_(std::move(name)), log_(log), size_(size) {}

    SIZE GetPreferredSize(const LOGFONTW*) override
    {
        // Measuring is counted, not logged, so layout passes don't fill the log that tests
        // compare.
        ++measured;
        return size_;
    }
    // Goes through GetPreferredSize, so it raises the same counter and gives the same size.
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }
    void SetFont(const LOGFONTW& font) override
    {
        Note("SetFont " + std::to_string(font.lfHeight) + " " + std::to_string(font.lfWeight));
    }
    // Overwrites the last rectangle without a note; a test reads rect to see where the layout
    // finally put the part.
    void Move(const RECT& r) override { rect = r; }
    void Create(UINT id, HWND, const RECT&) override { Note("Create " + std::to_string(id)); }
    void Destroy() override { Note("Destroy"); }
    void Show(bool show) override { Note("Show " + std::to_string(show)); }
    void Invalidate() override { Note("Invalidate"); }
    void SetColors(const ZPanelColors&) override { Note("SetColors"); }
    void SetBuySideFirst(bool first) override { Note("SetBuySideFirst " + std::to_string(first)); }
    void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) override
    {
        // Just the duration is noted, so two policies that differ in any other way give the same
        // entry.
        Note("SetOrderDurationFillPolicy " + std::to_string(policy.policy.duration));
    }
    // Enum values appear in the log as their numbers.
    void SetStopAction(eZStopAction action) override { Note("SetStopAction " + std::to_string(action)); }
    using Base::SetQuantity;
    // This override would hide the base's other SetQuantity overloads, so the using-declaration
    // above keeps them callable.
    void SetQuantity(int quantity) override { Note("SetQuantity " + std::to_string(quantity)); }
    void OnCancelReport(const CancelOrdersReport& report) override
    {
        // The buy count stands for the whole report; its other contents leave no trace in the log.
        Note("OnCancelReport " + std::to_string(report.buyOrders));
    }
    void SetManualFillsEnabled(bool enabled) override { Note("SetManualFillsEnabled " + std::to_string(enabled)); }
    void RefreshScaleCompressionButton() override { Note("RefreshScaleCompressionButton"); }
    void RefreshDomCompressionButton() override { Note("RefreshDomCompressionButton"); }
    void EnableIcebergs(bool enabled) override { Note("EnableIcebergs " + std::to_string(enabled)); }

    // Public because the factory also adds an entry of its own through it. Entries read as the
    // part's name, a space and the text, which is what lets Take filter by part.
    void Note(const std::string& what) { log_.push_back(name_ + " " + what); }
    // Grows over the part's whole life; a test interested in one step has to compare it before and
    // after.
    int measured = 0;
    // Where the layout last moved the part.
    RECT rect{};

protected:
    std::string name_;
    Log& log_;
    SIZE size_;
};

using RecordingRow = Recording<IZControl>;

class RecordingPanel : public Recording<IZTrelvoCtrlPanel> {
public:
    // The callbacks are copied into the panel, so a test can call them later, as a press on the
    // real panel would.
    RecordingPanel(std::string name, Log& log, const ZTrelvoCtrlPanelCallbacks& given)
        : Recording(std::move(name), log, SIZE{150, 40}), callbacks(given)
    {
    }
    IZControl* GetRow(int rowType) override;
    void AddRow(int rowType, IZCommandExecutioner*, int beforeType, bool create) override;
    void RemoveRow(int rowType) override;
    using Recording::SetQuantity;
    // The overload with text, as opposed to the one above that takes a number alone; the text is
    // logged as UTF-8 after the quantity.
    void SetQuantity(int quantity, const std::wstring& text) override;
    // Logs only whether a hub was given, since an address would differ from run to run and could
    // not be compared.
    void SetShellMgr(IZShellMgr* hub) override { Note(std::string("SetShellMgr ") + (hub ? "hub" : "none")); }
    void SetDatamodule(ZDatamodule*) override { Note("SetDatamodule"); }
    void ShowInsideMarketButtons(bool show) override { Note("ShowInsideMarketButtons " + std::to_string(show)); }
    void ShowMarketButtons(bool show) override { Note("ShowMarketButtons " + std::to_string(show)); }
    void ShowOptionModelButton(bool show) override { Note("ShowOptionModelButton " + std::to_string(show)); }
    void ShowGreekSelection(bool show) override { Note("ShowGreekSelection " + std::to_string(show)); }
    void SetQuantities(const std::vector<std::int32_t>& quantities) override;
    void EnableQuantityEdit(bool enable) override { Note("EnableQuantityEdit " + std::to_string(enable)); }
    void SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                 bool cancelGlobal) override;

    ZTrelvoCtrlPanelCallbacks callbacks;
    // The panel owns its rows. A pointer from GetRow lasts until RemoveRow, or a second AddRow of
    // the same type, destroys the row.
    std::map<int, std::unique_ptr<RecordingRow>> rows;
};

class RecordingListener : public IZMessenger {
public:
    // Counts the symbol notifications and ignores their contents; a test compares the count to see
    // whether one arrived.
    void OnSymbolInfo(const ZSymbolInfo&) override { ++symbols; }
    int symbols = 0;
};

// Mostly notes its calls, but the display mode and the position are real state that the shell can
// read back.
class RecordingPositionRow : public Recording<IZPositionInformationRow> {
public:
    using Recording::Recording;
    void SetFontSizeLimits(unsigned int minimum, unsigned int maximum) override
    {
        Note("SetFontSizeLimits " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    void SetFontParams(const ZPositionFontParams& p) override
    {
        Note("SetFontParams " + std::to_string(p.ratio) + " " + std::to_string(p.minimum) + " " +
             std::to_string(p.maximum));
    }
    void SetDatamodule(ZDatamodule*) override { Note("SetDatamodule"); }
    // Stored without a note, so a test checks the mode through oteMode and not through the log.
    void SetOTEDisplayMode(int mode) override { oteMode = mode; }
    int GetOTEDisplayMode() override { return oteMode; }
    // Points into the row itself, so it must not be used once the row is gone.
    IZMessenger* GetMessenger() override { return &listener; }
    void SetShellMgr(IZShellMgr* hub) override { Note(std::string("SetShellMgr ") + (hub ? "hub" : "none")); }
    // Answers whatever the test last put in position; nothing else here changes it.
    AccountPositionDetails GetAccountPositionDetails() override { return position; }

    AccountPositionDetails position;
    RecordingListener listener;
    // Starts at 3 whichever mode CreatePositionRow was asked for.
    int oteMode = 3;
};

class RecordingTabRow : public Recording<IZTabControlRow> {
public:
    using Recording::Recording;
    IZMessenger* GetMessenger() override { return &listener; }
    void Init(IZMessageSender*, IZDataProvider*, IZUpperTabOperations*, IZShellSettings*, bool subscribe) override
    {
        Note("Init " + std::to_string(subscribe));
    }
    void SetDataProvider(IZDataProvider*) override { Note("SetDataProvider"); }
    void SetChangeForDayFormatter(ZFormatter*) override { Note("SetChangeForDayFormatter"); }
    void SetActiveSymbol(const std::wstring&) override { Note("SetActiveSymbol"); }
    void ShowUnderlyingPrice(bool show) override { Note("ShowUnderlyingPrice " + std::to_string(show)); }
    void EnableTotalVolumeField(bool enable) override { Note("EnableTotalVolumeField " + std::to_string(enable)); }
    void SetTabStyle(bool gradient) override { Note("SetTabStyle " + std::to_string(gradient)); }
    // Takes the command over and drops it on return, so its id and default argument are noted
    // while it still exists. The command must not be null.
    void SetMenuCommand(std::unique_ptr<ZCommand> command) override
    {
        Note("SetMenuCommand " + std::to_string(command->GetId()) + " " +
             std::to_string(command->GetDefaultArgument()));
    }
    void SetTabsSettings(const ZTabsSettings& tabs) override { Note("SetTabsSettings " + std::to_string(tabs.active)); }
    // Always answers 2 as the active tab, whatever SetTabsSettings was given, so a saved 2 can be
    // traced back to this row. The other settings are left as the caller had them.
    void GetTabsSettings(ZTabsSettings& tabs) override { tabs.active = 2; }
    void SetQuantityModified(bool value) override
    {
        // Kept as well as noted, because IsQuantityModified has to give the value back to the
        // shell.
        modified = value;
        Note("SetQuantityModified " + std::to_string(value));
    }
    bool IsQuantityModified() override { return modified; }

    RecordingListener listener;
    bool modified = false;
};

// A ticket that notes the states it was given.
class RecordingTicket : public IZTicketWindow {
public:
    // Replaces state, description and flag together and counts the call. SetState leaves the
    // description and the count alone, so orders tells the two kinds of update apart.
    void SetOrder(eOMOrderStat value, const ZOrderDescription& d, bool isPartial) override
    {
        state = value;
        description = d;
        partial = isPartial;
        ++orders;
    }
    void SetState(eOMOrderStat value, bool flag) override
    {
        state = value;
        partial = flag;
    }
    const ZOrderDescription& GetDescription() const override { return description; }

    // Holds "<pending>" from Choose until BindPendingTicket puts the real order id here.
    std::wstring key;
    eOMOrderStat state = OM_O_STAT_UNDEFINED;
    ZOrderDescription description;
    bool partial = false;
    int orders = 0;
};

// The radial menu's bookkeeping without its windows: Choose makes the entry's pending ticket and calls
// the order callback, as a click on an entry does.
class RecordingMenu : public IZgMenu {
public:
    void SetMode(int value) override { mode = value; }
    int GetMode() const override { return mode; }
    // The types and the policy are copied, but the enablements are kept as a bare pointer, so
    // their owner must outlive any use of it.
    void Configure(const ZOrderType& stopType, const ZOrderType& limitType, const ZOrderDurationFillPolicy& policy,
                   const IOrderOptionsEnablements* given, bool all, bool right) override
    {
        stop = stopType;
        limit = limitType;
        duration = policy;
        enablements = given;
        disableAll = all;
        buyOnRight = right;
        ++configured;
    }
    void ShowAt(HWND owner, int x, int y) override
    {
        // Keeps the owner and point of the latest call only; the counter tells whether there was
        // more than one.
        shownOwner = owner;
        shownAt = POINT{x, y};
        ++shown;
    }
    // Just counts. The tickets, mode and price survive a close, so an order placed from the menu
    // can still be followed afterwards.
    void Close() override { ++closed; }
    void SetPrice(double value) override { price = value; }
    double GetPrice() const override { return price; }
    // Hands out the stored object itself, so what the caller writes is what a test finds in
    // header.
    ZOrderDescription& GetOrderDescription() override { return header; }
    void SetCenterText(const std::wstring& text) override { centerText = text; }
    void BindPendingTicket(const std::wstring& orderId) override
    {
        // An order that did not come from the menu has no waiting ticket, so there is nothing to
        // bind.
        if (!pending)
            return;
        pending->key = orderId;
        // The map takes a share before the pending one is released. If the id is already present,
        // emplace keeps the ticket that is there.
        tickets.emplace(orderId, pending);
        pending.reset();
    }
    std::shared_ptr<IZTicketWindow> FindTicket(const std::wstring& orderId) override
    {
        // The ticket not yet bound is tried first. After Choose it answers to L"<pending>"; after
        // binding it is found in the map by its order id, and an unknown id gives null.
        if (pending && pending->key == orderId)
            return pending;
        auto found = tickets.find(orderId);
        return found == tickets.end() ? nullptr : found->second;
    }
    void ClearTickets() override
    {
        // Drops the menu's shares only; a ticket that a test got from Choose stays alive.
        pending.reset();
        tickets.clear();
    }

    // The trader's choice of an entry; the ticket it made.
    std::shared_ptr<RecordingTicket> Choose(const PlaceOrderInfo& info)
    {
        auto ticket = std::make_shared<RecordingTicket>();
        // The key and the pending slot are set before the callback, because the order's first
        // reports may look for the ticket while placeOrder is still running.
        ticket->key = L"<pending>";
        pending = ticket;
        placeOrder(info);
        // The same object that binding later moves into the map, so a test can go on reading its
        // state and count after the order has its id.
        return ticket;
    }

    std::function<void(const PlaceOrderInfo&)> placeOrder;
    int mode = 2;
    ZOrderType stop, limit;
    ZOrderDurationFillPolicy duration;
    const IOrderOptionsEnablements* enablements = nullptr;
    bool disableAll = false;
    bool buyOnRight = false;
    // Counted rather than logged, as the menu has no reference to the log.
    int configured = 0, shown = 0, closed = 0;
    HWND shownOwner = nullptr;
    POINT shownAt{};
    double price = OM_NO_PRICE;
    ZOrderDescription header;
    std::wstring centerText;
    std::shared_ptr<RecordingTicket> pending;
    std::map<std::wstring, std::shared_ptr<RecordingTicket>> tickets;
};

// The stacked-orders popup: it notes its calls and is shown between ShowAt and Hide.
class RecordingStackedWnd : public IZStackedOrderWnd {
public:
    explicit RecordingStackedWnd(Log& log, IZStackedPopupController& controller) : log_(log), controller_(controller) {}
    double GetPrice() const override { return price_; }
    void Hide(bool notify) override
    {
        // Cleared before the controller is told, so a controller that asks during the callback
        // already sees the popup as hidden.
        visible_ = false;
        log_.push_back("Stacked Hide");
        if (notify)
            controller_.OnPopupClosed();
        // Reset only after the callback, so OnPopupClosed can still read the price the popup was
        // showing.
        price_ = OM_NO_PRICE;
    }
    bool IsVisible() const override { return visible_; }
    std::wstring MakeTitle(const std::wstring& price, int side) const override
    {
        // A predictable title from both inputs: price "101.25" and side 1 give "101.25 1", which
        // then shows up in the ShowAt entry.
        return price + L" " + std::to_wstring(side);
    }
    void SetPrice(double price) override { price_ = price; }
    void ShowAt(const std::wstring& title, int x, int y, HWND) override
    {
        visible_ = true;
        // The title is narrowed one character at a time, which suits the digits and signs of a
        // price but not text beyond ASCII.
        log_.push_back("Stacked ShowAt " + std::string(title.begin(), title.end()) + " " + std::to_string(x) + " " +
                       std::to_string(y));
    }
    // There is no real window, so code that asks for one has to cope with null.
    HWND GetPopupWindow() const override { return nullptr; }

private:
    Log& log_;
    IZStackedPopupController& controller_;
    double price_ = OM_NO_PRICE;
    bool visible_ = false;
};

// Makes each part once, keeping a pointer to it (the shell owns it); the first panel is panel A.
class RecordingParts : public IZShellParts {
public:
    // The same log is handed to the parts that note calls, so entries from different parts stay in
    // the order the calls were made.
    explicit RecordingParts(Log& log) : log_(log) {}
    std::unique_ptr<IZTrelvoCtrlPanel> CreateCtrlPanel(const ZTrelvoCtrlPanelCallbacks& callbacks) override;
    std::unique_ptr<IZPositionInformationRow> CreatePositionRow(int oteMode, IZPositionInformationControlOperations*,
                                                                bool centre) override;
    std::unique_ptr<IZTabControlRow> CreateTabRow() override;
    std::unique_ptr<IZgMenu> CreateRadialMenu(std::function<void(const PlaceOrderInfo&)> placeOrder) override;
    std::unique_ptr<IZStackedOrderWnd> CreateStackedOrderWnd(IZStackedPopupController& controller,
                                                             IZActionController& actions, IZShellMgr*, IZShellObject*,
                                                             IZGrid&) override;
    // Null until the shell asks for the part. These pointers own nothing and dangle once the shell
    // has destroyed the part.
    RecordingStackedWnd* stacked = nullptr;

    RecordingPanel* panelA = nullptr;
    RecordingPanel* panelB = nullptr;
    RecordingPositionRow* positionRow = nullptr;
    RecordingTabRow* tabRow = nullptr;
    RecordingMenu* menu = nullptr;

private:
    Log& log_;
};

// A holder of the shell (the router's face) that notes the view's notifications; the focus is allowed
// unless said otherwise.
class RecordingHolder : public IZShellHolder {
public:
    explicit RecordingHolder(Log& log) : log_(log) {}
    void ChangeDefaultStopAction(eZStopAction action) override
    {
        Note("ChangeDefaultStopAction " + std::to_string(action));
    }
    void ChangeOrderSpecPropPanelShowMode(bool minimize) override
    {
        Note("ChangeOrderSpecPropPanelShowMode " + std::to_string(minimize));
    }
    void ChangeGreekType(EGreekType type) override { Note("ChangeGreekType " + std::to_string(type)); }
    void SelectOptionModel(HWND) override { Note("SelectOptionModel"); }
    // Answers without a note, so focus questions don't show up among the logged notifications.
    bool IsSetFocusAllowed() override { return focusAllowed; }
    bool focusAllowed = true;

private:
    void Note(const std::string& what) { log_.push_back("Holder " + what); }
    Log& log_;
};

// Members are built in declaration order and destroyed in reverse: the log comes before the parts
// that refer to it, and the router before the control forwarder that is built on it.
class ShellTest : public vexa::test::WindowTest {
protected:
    ShellTest();
    ~ShellTest() override;

    // Makes the shell as the control does (hub.Init attaches, creates and sizes it, then the router
    // attaches); with holder, the shell's holder is the recording one instead of the router.
    bool Open(bool withParts = true, IZShellHolder* holder = nullptr);
    void Pump();
    // The market's instrument and book through the host's control calls.
    void DeliverMarket();
    // The log's entries that begin with the prefix, then the log emptied.
    std::vector<std::string> Take(const std::string& prefix = "");

    Log log;
    vexa::host::TestHost host;
    vexa::host::SimulatedMarket market;
    DornSiteService site;
    DornManager router{0};
    ZShellMgr hub;
    vexa::host::VexaControlForwarder control{router};
    hubtest::RecordingLogger* logger = nullptr;  // owned by the hub
    RecordingParts parts{log};
    // The factory Open hands the shell; the recording parts unless a test sets another first.
    IZShellParts* factory = &parts;
    // Null until Open, so members that use it, such as Pump, check it first.
    std::unique_ptr<ZShell> shell;
    HWND parent_ = nullptr;

private:
    // Loaded in the constructor and freed last in the destructor, once the previous resource
    // instance is back in place.
    HMODULE resources_ = nullptr;
    HINSTANCE previous_ = nullptr;
};

}  // namespace shelltest

#pragma GCC visibility pop
