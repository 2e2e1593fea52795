/*
 * Keeps the tab records, the base strip's items and the count usedTabs_ in step. Indexes below
 * usedTabs_ are the used tabs; the index equal to it, while below four, is the new tab. A tab
 * change runs through OnActiveTabChanged to the shell's operations, and the result comes back
 * through SetActiveTabSymbol and the hub events, which fill the active record. Beside each record
 * stand two quantity marks: known decides whether a switch applies the remembered quantity,
 * modified is kept for the caller. The strip does not own the objects given to Init, so they must
 * stay valid while it uses them.
 */
#include "popups/ZUpperTab.h"

#include <algorithm>

#include "module/hub/IZDataProvider.h"
#include "module/hub/IZMessageSender.h"
#include "module/hub/IZShellSettings.h"
#include "popups/ZUpperTabOperationsStub.h"

// Starting with the stub keeps operations_ non-null, so calls on it need no check, unlike those on
// settings_ and data_.
ZUpperTab::ZUpperTab() : operations_(&ZUpperTabOperationsStub::Instance()) {}

ZUpperTab::~ZUpperTab()
{
    // Hub events are stopped before the window is torn down. The sender has to outlive the strip.
    if (subscribedTo_)
        subscribedTo_->Unsubscribe(this);
    Destroy();
}

void ZUpperTab::Init(IZMessageSender* sender, IZDataProvider* data, IZUpperTabOperations* operations,
                     IZShellSettings* settings, bool subscribe)
{
    data_ = data;
    operations_ = operations ? operations : &ZUpperTabOperationsStub::Instance();
    settings_ = settings;
    // Remembered only when Subscribe succeeds, so the destructor undoes just a subscription that
    // exists.
    if (sender && subscribe && sender->Subscribe(this))
        subscribedTo_ = sender;
}

void ZUpperTab::SetCommand(std::unique_ptr<ZCommand> command) { command_ = std::move(command); }

// ---- Window and size ----

void ZUpperTab::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    ZTabCtrl::Create(id, parentWindow, rect);
    usedTabs_ = 1;
    RebuildTabs();
}

void ZUpperTab::Destroy() { ZTabCtrl::Destroy(); }

SIZE ZUpperTab::GetPreferredSize(const LOGFONTW* font) { return MeasureStrip(font, GetItemCount()); }

SIZE ZUpperTab::GetFullSize(const LOGFONTW* font) { return ZTabCtrl::GetFullSize(font); }

void ZUpperTab::SetQuantity(int quantity)
{
    // Stored twice: in the active record, and in currentQuantity_, which OnResolutionFailed writes
    // back into the record.
    records_[records_.GetActive()].quantity = quantity;
    currentQuantity_ = quantity;
}

// ---- Tabs ----

void ZUpperTab::AddEmptyTab(int) { AddTab(); }

void ZUpperTab::ResetTabThermometer(int index) { ResetThermometer(index); }

void ZUpperTab::ApplyTabQuantity(int quantity)
{
    if (!settings_)
        return;
    settings_->SetQuantity(quantity);
    SetQuantity(quantity);
}

void ZUpperTab::ClearQuantityMarks()
{
    quantityKnown_.fill(false);
    quantityModified_.fill(false);
}

void ZUpperTab::RebuildTabs()
{
    RemoveAllTabs();
    // One item more than the used tabs, for the new tab, but at most kCount: 2 used tabs give 3
    // items, 4 give 4.
    const int items = std::min(usedTabs_ + 1, ZUpperTabRecords::kCount);
    for (int i = 0; i < items; ++i)
        AddEmptyTab(i);
    SelectTab(records_.GetActive(), false);
    const ZUpperTabRecord& active = records_[records_.GetActive()];
    if (!active.proposedSymbol.empty())
        operations_->ChangeSymbol(active.proposedSymbol);
    ApplyTabQuantity(records_[records_.GetActive()].quantity);
    // Cleared after the symbol and quantity calls, so that marks set during those calls do not
    // remain.
    ClearQuantityMarks();
    ScrollToTab(records_.GetActive());
}

void ZUpperTab::OnActiveTabChanged(int index)
{
    records_.SetActive(index);
    operations_->OnTabSwitching();
    const int active = records_.GetActive();
    const auto at = static_cast<std::size_t>(active);
    if (active != usedTabs_) {
        const int quantity = records_[active].quantity;
        // Both marks are read before the shell is called: whatever the calls do to them, the
        // decision rests on the state before the switch, and modified is put back afterwards. A
        // quantity not yet known is not applied; the tab is only marked, and its next activation
        // applies the record's quantity.
        const bool known = quantityKnown_[at];
        const bool modified = quantityModified_[at];
        operations_->ChangeSymbol(records_[active].proposedSymbol);
        if (known)
            ApplyTabQuantity(quantity);
        else
            quantityKnown_[at] = true;
        quantityModified_[at] = modified;
        operations_->ReturnFocus(true);
        return;
    }
    // The new tab: a copy of the tab before it, which the trader then changes in the symbol editor.
    bool modified = false;
    if (active > 0) {
        // With 2 used tabs, activating index 2 copies record 1 there together with its modified
        // mark. When the shell then stores the symbol through SetActiveTabSymbol, usedTabs_ rises
        // to 3.
        records_.Copy(active - 1, active);
        ResetTabThermometer(active);
        quantityKnown_[at] = true;
        modified = quantityModified_[at - 1];
    }
    // Copied before the symbol change, which may add a tab record after it.
    const std::wstring symbol = records_[active].proposedSymbol;
    operations_->ChangeSymbol(symbol);
    ApplyTabQuantity(records_[active].quantity);
    quantityModified_[at] = modified;
    operations_->ReturnFocus(true);
    if (settings_)
        settings_->OpenSymbolEditor();
}

void ZUpperTab::SetActiveTabSymbol(const std::wstring& symbol)
{
    const int active = records_.GetActive();
    records_[active].proposedSymbol = symbol;
    // Only a symbol stored at index usedTabs_ turns the new tab into a used one. From 2 the count
    // goes to 3 and an item for index 3 is added; from 3 it goes to 4 and no item follows, as the
    // strip is full.
    if (active != usedTabs_)
        return;
    if (usedTabs_ < ZUpperTabRecords::kCount - 1) {
        ++usedTabs_;
        AddEmptyTab(usedTabs_);
    } else {
        usedTabs_ = ZUpperTabRecords::kCount;
    }
}

void ZUpperTab::OnTabClicked(int)
{
    if (command_)
        command_->Execute(kNoCommandArgument);
}

bool ZUpperTab::IsOperationsKey(int key)
{
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_TAB:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
    case VK_DELETE:
    case VK_RETURN:
    case VK_ESCAPE:
        return true;
    default:
        // The virtual key codes of the main digit keys equal the characters '0' to '9'; the
        // numeric keypad has its own range.
        return (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9);
    }
}

void ZUpperTab::OnKeyDown(int key)
{
    operations_->ReturnFocus(true);
    if (IsOperationsKey(key))
        operations_->OnKeyDown(key, false);
    else if (settings_)
        settings_->ProcessKeyDown(key);  // its answer does not matter here
}

void ZUpperTab::OnKeyUp(int key)
{
    operations_->ReturnFocus(true);
    if (IsOperationsKey(key))
        operations_->OnKeyUp(key, false);
    else if (settings_)
        settings_->ProcessKeyUp(key);
}

void ZUpperTab::RemoveTab(int index)
{
    if (!IsItem(index))
        return;
    // Records and marks move down together, so that a quantity keeps its marks. Going upwards from
    // index reads each record before it is overwritten.
    for (int i = index; i + 1 < ZUpperTabRecords::kCount; ++i) {
        records_.Copy(i + 1, i);
        quantityKnown_[static_cast<std::size_t>(i)] = quantityKnown_[static_cast<std::size_t>(i + 1)];
        quantityModified_[static_cast<std::size_t>(i)] = quantityModified_[static_cast<std::size_t>(i + 1)];
    }
    constexpr int last = ZUpperTabRecords::kCount - 1;
    records_[last] = ZUpperTabRecord{};
    quantityKnown_[last] = false;
    quantityModified_[last] = false;
    // The active index follows its record: with 2 active, removing 0 makes it 1. When the active
    // tab itself goes, the index moves one to the left, which CloseTab then corrects.
    if (records_.GetActive() >= index && records_.GetActive() > 0)
        records_.SetActive(records_.GetActive() - 1);
    --usedTabs_;
    ZTabCtrl::RemoveTab(index);
}

void ZUpperTab::CloseTab(int index)
{
    // Two items are one used tab and the new tab, and these stay.
    if (GetItemCount() < 3)
        return;
    const int active = records_.GetActive();
    RemoveTab(index);
    // A count of 3 here means that the strip was full and had no new tab, so one is appended.
    if (usedTabs_ == ZUpperTabRecords::kCount - 1)
        AddEmptyTab(usedTabs_);
    // The tab that moved into the closed place becomes active, unless it is the new tab: of 3 used
    // tabs, closing active 1 keeps index 1, closing active 2 selects 1.
    if (index == active)
        records_.SetActive(index == usedTabs_ ? index - 1 : index);
    SelectTab(records_.GetActive(), true);
}

// ---- Captions ----

void ZUpperTab::GetTabCaption(int index, std::wstring& line1, std::wstring* line2)
{
    if (ZUpperTabRecords::IsIndex(index))
        records_.GetCaption(index, line1, line2);
}

void ZUpperTab::GetTabFallbackCaption(int index, std::wstring& line1, std::wstring* line2)
{
    if (ZUpperTabRecords::IsIndex(index))
        records_.GetFallbackCaption(index, line1, line2);
}

bool ZUpperTab::HasToolTip(int index)
{
    return ZUpperTabRecords::IsIndex(index) && records_[index].kind == ZUpperTabRecord::kInvalidContract;
}

std::wstring ZUpperTab::GetToolTipText(int index)
{
    return HasToolTip(index) ? ShownCaption(records_[index].caption1 + records_[index].caption2) : std::wstring();
}

// ---- Settings ----

void ZUpperTab::SetTabsSettings(const ZTabsSettings& settings)
{
    // Done before the comparison, so that the colour schemes are stored even when no rebuild
    // follows.
    for (int i = 0; i < ZUpperTabRecords::kCount; ++i)
        records_[i].colorSchemeIndex = settings.colorSchemeIndexes[static_cast<std::size_t>(i)];
    if (records_.DiffersFrom(settings)) {
        records_.FromSettings(settings);
        usedTabs_ = ZUpperTabRecords::kCount;
        // Only trailing records without a symbol are dropped, and at least one tab stays: symbols
        // A, none, B, none give 3. The active index is then held below the count, so a rebuild
        // does not start on the new tab.
        while (usedTabs_ > 1 && records_[usedTabs_ - 1].proposedSymbol.empty())
            --usedTabs_;
        if (records_.GetActive() >= usedTabs_)
            records_.SetActive(usedTabs_ - 1);
        RebuildTabs();
        return;
    }
    if (settings.active == records_.GetActive() || !ZUpperTabRecords::IsIndex(settings.active))
        return;
    // An index past the new tab names no item.
    records_.SetActive(settings.active > usedTabs_ ? usedTabs_ - 1 : settings.active);
    SelectTab(records_.GetActive(), false);
}

void ZUpperTab::GetTabsSettings(ZTabsSettings& settings) const { records_.ToSettings(settings); }

bool ZUpperTab::IsQuantityModified() const { return quantityModified_[static_cast<std::size_t>(records_.GetActive())]; }

void ZUpperTab::SetQuantityModified(bool modified)
{
    quantityModified_[static_cast<std::size_t>(records_.GetActive())] = modified;
}

// ---- Hub events ----

void ZUpperTab::OnSymbolInfo(const ZSymbolInfo& info)
{
    if (info.Symbol.empty())
        return;
    const int active = records_.GetActive();
    // This marker in place of a symbol tells the record to keep its own proposed symbol; info is
    // const, so a copy carries it.
    if (info.ProposedSymbol == ZUpperTabRecords::kSaveSymbol) {
        ZSymbolInfo kept = info;
        kept.ProposedSymbol = records_[active].proposedSymbol;
        records_.FillFromSymbolInfo(active, kept);
    } else {
        records_.FillFromSymbolInfo(active, info);
    }
    ResetTabThermometer(active);
    ScrollToTab(active);
}

void ZUpperTab::OnReferenceSymbolInfo(const ZSymbolInfo& info)
{
    if (info.ProposedSymbol.empty())
        return;
    // There is no early exit: two tabs may hold the same symbol, since a new tab starts as a copy,
    // and both are filled.
    for (int i = 0; i < usedTabs_ && i < ZUpperTabRecords::kCount; ++i)
        if (records_[i].proposedSymbol == info.ProposedSymbol) {
            records_.FillFromSymbolInfo(i, info);
            ResetTabThermometer(i);
        }
}

void ZUpperTab::OnThermometerData(const std::wstring& symbol, double open, double high, double low, double close,
                                  bool enabled)
{
    if (symbol.empty())
        return;
    // Matched by the display symbol, not by the proposed one as for the reference info.
    for (int i = 0; i < usedTabs_ && i < ZUpperTabRecords::kCount; ++i)
        if (records_[i].DisplaySymbol() == symbol)
            SetThermometer(i, open, high, low, close, enabled);
}

void ZUpperTab::OnAccountChanged(int)
{
    ClearQuantityMarks();
    // The active tab counts as known at once. With tab 1 active, the first switch to tab 0 leaves
    // the quantity alone and a later one applies the record's.
    quantityKnown_[static_cast<std::size_t>(records_.GetActive())] = true;
}

void ZUpperTab::OnResolutionFailed()
{
    const int active = records_.GetActive();
    // Sets the active record back to the instrument that the provider reports, with the strip's
    // current quantity, known and unmodified. Without a provider the record stays as it is.
    if (data_) {
        records_.FillFromSymbolInfo(active, data_->GetSymbolInfo());
        quantityKnown_[static_cast<std::size_t>(active)] = true;
        quantityModified_[static_cast<std::size_t>(active)] = false;
        records_[active].quantity = currentQuantity_;
    }
    ResetTabThermometer(active);
    ScrollToTab(active);
}
