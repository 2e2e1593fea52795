/*
 * Keeps a stack of order-entry rows as child entries whose id is the row type, and passes settings
 * on to them. AddRow makes a row, and InsertRow gives it its parent, colours and place and, on
 * request, its window, font and size. Rows 0 and 1 are looked up in the child table when needed,
 * while rows 2 and 3 also have typed pointers beside it that must be kept in step. The
 * special-properties row carries the hub subscription, so the hub has to be set before that row
 * can be made, and the row has to leave the old hub before hub_ changes.
 */
#include "panel/ZTrelvoCtrlPanel.h"

#include <algorithm>

#include "module/hub/IZMessenger.h"
#include "module/hub/IZShellMgr.h"
#include "panel/ZBuySellControlRow.h"
#include "panel/ZCancelControlRow.h"
#include "panel/ZOrderSpecialPropertiesControlRow.h"
#include "panel/ZQtyControlRow.h"

namespace {

constexpr int kBuySellRow = 0;
constexpr int kCancelRow = 1;
constexpr int kQuantityRow = 2;
constexpr int kSpecialPropertiesRow = 3;

}  // namespace

ZTrelvoCtrlPanel::RowMakers ZTrelvoCtrlPanel::DefaultRowMakers()
{
    RowMakers makers;
    makers.quantityRow = [](IZCommandExecutioner* executioner) {
        return std::make_shared<ZQtyControlRow>(executioner);
    };
    makers.specialPropertiesRow = [](const ZTrelvoCtrlPanelCallbacks& callbacks, std::function<std::wstring()> abbr) {
        return std::make_shared<ZOrderSpecialPropertiesControlRow>(callbacks, std::move(abbr));
    };
    return makers;
}

ZTrelvoCtrlPanel::ZTrelvoCtrlPanel(const ZTrelvoCtrlPanelCallbacks& callbacks, RowMakers makers)
    : callbacks_(callbacks), makers_(std::move(makers))
{
}

ZTrelvoCtrlPanel::~ZTrelvoCtrlPanel()
{
    // Has to run while specialRow_ is still set, because Unsubscribe does nothing without it and
    // the hub would keep a pointer to the messenger of a released row. The hub is called here, so
    // it must outlive the panel or be taken away first with SetShellMgr(nullptr).
    Unsubscribe(hub_);
    specialRow_.reset();
    quantityRow_.reset();
    children.clear();
}

// The answer points into the children table, so inserting or erasing a row can leave it dangling.
// Look the row up again after such a step.
ZComplexControl::ChildEntry* ZTrelvoCtrlPanel::FindRow(int rowType)
{
    for (ChildEntry& entry : children)
        if (entry.id == static_cast<UINT>(rowType))
            return &entry;
    return nullptr;
}

void ZTrelvoCtrlPanel::Subscribe(IZShellMgr* hub)
{
    if (hub && specialRow_)
        hub->Subscribe(&specialRow_->GetMessenger());
}

void ZTrelvoCtrlPanel::Unsubscribe(IZShellMgr* hub)
{
    if (hub && specialRow_)
        hub->Unsubscribe(&specialRow_->GetMessenger());
}

void ZTrelvoCtrlPanel::AddRow(int rowType, IZCommandExecutioner* executioner, int beforeType, bool create)
{
    // For a row that already exists the executioner, beforeType and create are ignored. State 0
    // undoes the state 1 that RemoveRow gives the special-properties row.
    if (ChildEntry* existing = FindRow(rowType)) {
        if (rowType == kSpecialPropertiesRow) {
            existing->control->SetState(0);
            UpdateChildSizes(&font);
        }
        return;
    }
    std::shared_ptr<IZControl> row;
    switch (rowType) {
    case kBuySellRow: {
        auto buySell = std::make_shared<ZBuySellControlRow>(executioner);
        buySell->SetInsideMarketButtonsVisible(insideVisible_);
        buySell->SetMarketButtonsVisible(marketVisible_);
        buySell->SetParentView(this);
        row = buySell;
        break;
    }
    case kCancelRow: {
        auto cancel = std::make_shared<ZCancelControlRow>(executioner);
        const auto& v = cancelButtonsVisible_;
        cancel->SetButtonsVisible(v[0], v[1], v[2], v[3], v[4]);
        row = cancel;
        break;
    }
    case kQuantityRow:
        if (makers_.quantityRow)
            quantityRow_ = makers_.quantityRow(executioner);
        row = quantityRow_;
        break;
    case kSpecialPropertiesRow:
        // The maker below gets a lambda that captures this, so the row must not call it once the
        // panel is gone.
        if (!hub_ || !makers_.specialPropertiesRow)
            return;
        // The abbreviation of whichever hub the panel has when the row asks.
        specialRow_ = makers_.specialPropertiesRow(
            callbacks_, [this] { return hub_ ? hub_->GetOptionModelAbbr() : std::wstring(); });
        if (!specialRow_)
            return;
        specialRow_->GetDocumentView().SetParentView(this);
        // Comes after specialRow_ is assigned, since Subscribe takes the messenger from that
        // member and skips a null one.
        Subscribe(hub_);
        row = specialRow_;
        break;
    default:
        return;
    }
    if (!row)
        return;
    InsertRow(ChildEntry(row, static_cast<UINT>(rowType)), beforeType, create);
}

void ZTrelvoCtrlPanel::InsertRow(ChildEntry entry, int beforeType, bool create)
{
    IZControl& row = *entry.control;
    row.SetParent(this);
    row.SetColors(colors_);
    // When no row has beforeType, the search answers end() and the insert appends.
    const auto before = std::find_if(children.begin(), children.end(),
                                     [&](const ChildEntry& e) { return e.id == static_cast<UINT>(beforeType); });
    const auto at = children.insert(before, std::move(entry));
    if (!create)
        return;
    // A reference and an id of their own, so that nothing below depends on the iterator staying
    // valid while the row is created and the panel lays out. The entry is looked up afresh before
    // its visible mark is read.
    const std::shared_ptr<IZControl> kept = at->control;
    const UINT id = at->id;
    kept->Create(id, m_hWnd, ChildWindowRect(*at));
    // The font comes before the measuring, so that the row is measured in the panel's font.
    kept->SetFont(font);
    UpdateChildSizes(&font);
    Layout();
    // Layout's decision and the row's own hidden state must both allow it to show.
    if (ChildEntry* placed = FindRow(static_cast<int>(id)))
        kept->Show(placed->visible && !kept->IsHidden());
}

void ZTrelvoCtrlPanel::RemoveRow(int rowType)
{
    ChildEntry* entry = FindRow(rowType);
    if (!entry)
        return;
    // The special-properties row stays in the table and subscribed to the hub, so it goes on
    // hearing the hub while collapsed and AddRow can bring it back without making a new one.
    if (rowType == kSpecialPropertiesRow) {
        entry->control->SetState(1);
        UpdateChildSizes(&font);
        Layout();
        return;
    }
    // The flags are read before Destroy and the erase, as the row's object may go with its entry.
    if (ZBuySellControlRow* buySell = GetBuySellRow(); buySell && rowType == kBuySellRow) {
        insideVisible_ = buySell->IsInsideMarketButtonsVisible();
        marketVisible_ = buySell->IsMarketButtonsVisible();
    }
    if (ZCancelControlRow* cancel = GetCancelRow(); cancel && rowType == kCancelRow)
        cancelButtonsVisible_ = cancel->GetButtonsVisible();
    // Holds the row past the erase, so its window is destroyed while the object still exists and
    // the object is released last.
    const std::shared_ptr<IZControl> row = entry->control;
    row->Destroy();
    // The pointer's distance from the start of the table is the row's index: the third entry gives
    // 2.
    children.erase(children.begin() + (entry - children.data()));
    // Otherwise this second reference would keep the removed row alive, and SetQuantities and the
    // like would still reach it.
    if (rowType == kQuantityRow)
        quantityRow_.reset();
    Layout();
}

IZControl* ZTrelvoCtrlPanel::GetRow(int rowType)
{
    ChildEntry* entry = FindRow(rowType);
    return entry ? entry->control.get() : nullptr;
}

ZBuySellControlRow* ZTrelvoCtrlPanel::GetBuySellRow() { return dynamic_cast<ZBuySellControlRow*>(GetRow(kBuySellRow)); }

ZCancelControlRow* ZTrelvoCtrlPanel::GetCancelRow() { return dynamic_cast<ZCancelControlRow*>(GetRow(kCancelRow)); }

void ZTrelvoCtrlPanel::SetShellMgr(IZShellMgr* hub)
{
    // Setting the same hub again must not unsubscribe and resubscribe the row.
    if (hub == hub_)
        return;
    Unsubscribe(hub_);
    hub_ = hub;
    Subscribe(hub_);
}

void ZTrelvoCtrlPanel::SetDatamodule(ZDatamodule* document)
{
    if (document)
        ZDatamoduleUser<ZDatamodule>::Attach(document);
    else
        ZDatamoduleUser<ZDatamodule>::Detach();
}

void ZTrelvoCtrlPanel::SetQuantity(int quantity, const std::wstring& text)
{
    // This is the base's one-argument overload, not a recursive call.
    SetQuantity(quantity);
    if (quantityRow_)
        quantityRow_->SetQuantity(quantity, text);
}

void ZTrelvoCtrlPanel::ShowInsideMarketButtons(bool show)
{
    ZBuySellControlRow* row = GetBuySellRow();
    if (!row)
        return;
    row->SetInsideMarketButtonsVisible(show);
    // RemoveRow stores the flags as they stand now, so a buy/sell row added later starts with both
    // pairs off. The row pointer must not be used after the removal.
    if (row->IsEmpty())
        RemoveRow(kBuySellRow);
}

void ZTrelvoCtrlPanel::ShowMarketButtons(bool show)
{
    ZBuySellControlRow* row = GetBuySellRow();
    if (!row)
        return;
    row->SetMarketButtonsVisible(show);
    if (row->IsEmpty())
        RemoveRow(kBuySellRow);
}

void ZTrelvoCtrlPanel::ShowOptionModelButton(bool show)
{
    if (specialRow_)
        specialRow_->SetPropertyVisible(0, show);
}

void ZTrelvoCtrlPanel::ShowGreekSelection(bool show)
{
    if (specialRow_)
        specialRow_->SetPropertyVisible(1, show);
}

void ZTrelvoCtrlPanel::SetQuantities(const std::vector<std::int32_t>& quantities)
{
    if (quantityRow_)
        quantityRow_->SetQuantities(quantities);
}

void ZTrelvoCtrlPanel::EnableQuantityEdit(bool enable)
{
    if (quantityRow_)
        quantityRow_->EnableQuantityEdit(enable);
}

void ZTrelvoCtrlPanel::SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                               bool cancelGlobal)
{
    // Without a cancel row the flags are not remembered: cancelButtonsVisible_ is written just
    // when such a row is removed.
    if (ZCancelControlRow* row = GetCancelRow())
        row->SetButtonsVisible(liquidate, cancelBuys, cancelSells, cancelAll, cancelGlobal);
}

void ZTrelvoCtrlPanel::RequestLayout()
{
    // Measures only; placing the rows is left to the parent, so without one nothing moves here.
    UpdateChildSizes(&font);
    if (parent)
        parent->RequestLayout();
}

void ZTrelvoCtrlPanel::SetColors(const ZPanelColors& colors)
{
    ZControlPanel::SetColors(colors);
    colors_ = colors;
}

void ZTrelvoCtrlPanel::SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    ZComplexControl::SetOrderOptionsEnablements(enablements);
    // The rows must have taken the enablements before this, or they would be measured with their
    // old buttons.
    UpdateChildSizes(&font);
    Layout();
    ApplyLayout();
}
