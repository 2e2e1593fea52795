// ZUpperTab: the strip of up to four instrument tabs above the main ladder. Each tab remembers one
// instrument (its symbol and caption texts) and the quantity last used with it; while fewer than four
// tabs hold an instrument, an empty new tab follows them. Activating a tab asks the shell to show its
// instrument (the shell stores the symbol back with SetActiveTabSymbol); choosing the new tab copies the
// previous tab into it and opens the ladder's symbol editor. The strip hears the hub's symbol and
// thermometer events (through the tab row, which forwards them) and never changes the instrument
// itself.
#pragma once

#include <array>
#include <memory>

#include "controls/ZCommand.h"
#include "module/hub/IZMessenger.h"
#include "module/hub/ZTabsSettings.h"
#include "popups/ZTabCtrl.h"
#include "popups/ZUpperTabRecords.h"

class IZDataProvider;
class IZMessageSender;
class IZShellSettings;
class IZUpperTabOperations;

class ZUpperTab : public ZTabCtrl, public IZMessenger {
public:
    // The tab command's id (the shell's) and the argument of a click.
    static constexpr int kTabCommandId = 24;

    ZUpperTab();
    ~ZUpperTab() override;

    // The data provider, the shell's operations (the stub when null) and settings; with a sender and
    // subscribe the strip listens to the hub itself.
    void Init(IZMessageSender* sender, IZDataProvider* data, IZUpperTabOperations* operations,
              IZShellSettings* settings, bool subscribe);
    // Replaces the command run on every click on a tab.
    void SetCommand(std::unique_ptr<ZCommand> command);
    // The active tab's symbol, from the shell; the new tab becomes a used one (with a further new tab
    // while fewer than four are used).
    void SetActiveTabSymbol(const std::wstring& symbol);
    void SetTabsSettings(const ZTabsSettings& settings);
    void GetTabsSettings(ZTabsSettings& settings) const;
    bool IsQuantityModified() const;
    void SetQuantityModified(bool modified);

    // The items again from the records: the active one selected, its instrument asked for and its
    // quantity applied; the quantity marks cleared.
    void RebuildTabs();
    virtual void AddEmptyTab(int index);
    virtual void ResetTabThermometer(int index);

    // ZTabCtrl
    void RemoveTab(int index) override;
    void OnActiveTabChanged(int index) override;
    void OnKeyDown(int virtualKey) override;
    void OnKeyUp(int virtualKey) override;
    void OnTabClicked(int index) override;
    void GetTabCaption(int index, std::wstring& line1, std::wstring* line2) override;
    void GetTabFallbackCaption(int index, std::wstring& line1, std::wstring* line2) override;
    bool HasToolTip(int index) override;
    std::wstring GetToolTipText(int index) override;
    void CloseTab(int index) override;

    // IZControl
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    SIZE GetFullSize(const LOGFONTW* font) override;
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void SetQuantity(int quantity) override;

    // IZMessenger
    void OnThermometerData(const std::wstring& symbol, double open, double high, double low, double close,
                           bool enabled) override;
    void OnSymbolInfo(const ZSymbolInfo& info) override;
    void OnAccountChanged(int accountId) override;
    void OnResolutionFailed() override;
    void OnReferenceSymbolInfo(const ZSymbolInfo& info) override;
    void OnCancelOrdersReport(const CancelOrdersReport&) override {}

    const ZUpperTabRecords& GetRecords() const { return records_; }
    int GetUsedTabs() const { return usedTabs_; }
    int GetCurrentQuantity() const { return currentQuantity_; }
    bool IsQuantityKnown(int index) const { return quantityKnown_.at(static_cast<std::size_t>(index)); }

private:
    // Through the shell's settings, then the strip's own quantity; nothing without settings.
    void ApplyTabQuantity(int quantity);
    // The operations keys (navigation, Enter, Escape, digits) go to the shell's operations.
    static bool IsOperationsKey(int virtualKey);
    void ClearQuantityMarks();

    IZUpperTabOperations* operations_;
    IZShellSettings* settings_ = nullptr;
    IZDataProvider* data_ = nullptr;
    IZMessageSender* subscribedTo_ = nullptr;
    ZUpperTabRecords records_;
    std::array<bool, ZUpperTabRecords::kCount> quantityKnown_{};
    std::array<bool, ZUpperTabRecords::kCount> quantityModified_{};
    int currentQuantity_ = 1;
    int usedTabs_ = 1;
    std::unique_ptr<ZCommand> command_;
};
