// ZTrelvoCtrlPanel: the order-entry panel of a view, a panel of at most one row of each type stacked top
// to bottom (0 buy/sell, 1 cancel, 2 quantity, 3 special properties; the type is the row's child id).
// It creates a row when the shell asks for its type and destroys it when the shell removes it, except
// the special-properties row, which is only collapsed. Every row gets the panel's colours, font and the
// executioner given with it; rows that observe the document join the panel's document view; the
// special-properties row listens to the hub. The shell's notifications pass on to every row.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "controls/ZControlPanel.h"
#include "controls/ZDatamoduleUser.h"
#include "panel/IZOrderSpecialPropertiesControlRow.h"
#include "panel/IZQtyControlRow.h"
#include "shell/faces/IZTrelvoCtrlPanel.h"

class ZBuySellControlRow;
class ZCancelControlRow;

class ZTrelvoCtrlPanel : public ZControlPanel, public ZDatamoduleUser<ZDatamodule>, public IZTrelvoCtrlPanel {
public:
    // What makes the rows of types 2 and 3; an empty maker (or one that answers null) makes no row.
    struct RowMakers {
        std::function<std::shared_ptr<IZQtyControlRow>(IZCommandExecutioner*)> quantityRow;
        // With the panel's callbacks and a 15th that answers the hub's option-model abbreviation.
        std::function<std::shared_ptr<IZOrderSpecialPropertiesControlRow>(const ZTrelvoCtrlPanelCallbacks&,
                                                                          std::function<std::wstring()>)>
            specialPropertiesRow;
    };
    // The makers of the rows built so far.
    static RowMakers DefaultRowMakers();

    explicit ZTrelvoCtrlPanel(const ZTrelvoCtrlPanelCallbacks& callbacks, RowMakers makers = DefaultRowMakers());
    // Unsubscribes the special-properties row from the hub, then releases the rows.
    ~ZTrelvoCtrlPanel() override;

    // A row of that type that exists: type 3 is shown again, others stay. A type outside 0..3 and type 3
    // without a hub make nothing. A new row goes before the row of beforeType (at the end without one);
    // with create its windows are made at once.
    void AddRow(int rowType, IZCommandExecutioner* executioner, int beforeType, bool create) override;
    // Destroys the row (type 3 is collapsed and stays). Rows 0 and 1 leave their button flags with the
    // panel, and the next row of that type takes them.
    void RemoveRow(int rowType) override;
    IZControl* GetRow(int rowType) override;
    ZBuySellControlRow* GetBuySellRow();
    ZCancelControlRow* GetCancelRow();
    // The hub; a special-properties row leaves the previous hub and joins this one.
    void SetShellMgr(IZShellMgr* hub) override;
    IZShellMgr* GetShellMgr() const { return hub_; }
    // The panel's window (the rows' windows are its children); null before it is made.
    HWND GetWindow() const override { return m_hWnd; }
    using ATL::CWindow::GetWindow;
    void SetDatamodule(ZDatamodule* document) override;
    using ZComplexControl::SetQuantity;
    // Every row's SetQuantity, then the quantity row's with the text.
    void SetQuantity(int quantity, const std::wstring& text) override;
    // A pair of the buy/sell row; a row left without either pair is removed.
    void ShowInsideMarketButtons(bool show) override;
    void ShowMarketButtons(bool show) override;
    void ShowOptionModelButton(bool show) override;
    void ShowGreekSelection(bool show) override;
    void SetQuantities(const std::vector<std::int32_t>& quantities) override;
    void EnableQuantityEdit(bool enable) override;
    void SetCancelButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                 bool cancelGlobal) override;

    // Measures the rows again, then asks the layout parent (the shell of the first panel).
    void RequestLayout() override;
    // ZControlPanel's, and the table is kept for rows added later.
    void SetColors(const ZPanelColors& colors) override;
    const ZPanelColors& GetColors() const { return colors_; }
    // Every row, then the panel measures and lays out again: rows change size with their buttons.
    void SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) override;
    using ZControlPanel::SetParent;

private:
    void InsertRow(ZComplexControl::ChildEntry entry, int beforeType, bool create);
    ChildEntry* FindRow(int rowType);
    void Subscribe(IZShellMgr* hub);
    void Unsubscribe(IZShellMgr* hub);

    ZPanelColors colors_;
    ZTrelvoCtrlPanelCallbacks callbacks_;
    RowMakers makers_;
    IZShellMgr* hub_ = nullptr;  // not owned
    std::shared_ptr<IZOrderSpecialPropertiesControlRow> specialRow_;
    std::shared_ptr<IZQtyControlRow> quantityRow_;
    // The flags of the last removed rows 0 and 1: inside pair, market pair; the cancel row's five.
    bool insideVisible_ = false;
    bool marketVisible_ = false;
    std::array<bool, 5> cancelButtonsVisible_{true, true, true, true, true};
};
