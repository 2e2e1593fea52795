// The combo box with which the trader picks the option greek the greeks column shows: six items, Delta,
// Gamma, Theta, Vega, Rho and IV, each carrying its position in the program's one item table. The
// combo reports every end of a selection, also an unchanged one, through its callback. It needs no
// ladder: a panel row makes it with its greek-type handler, creates it like every IZControl (Create
// with the id, its parent window and the rectangle), reflects its notifications to it and calls
// SelectGreekType when the hub reports a greek type.
#pragma once

#include <functional>
#include <vector>

#include "controls/ZComboGradient.h"
#include "module/typelib/VexaAxEnums.h"

class CGreekSelectionCombo : public ZComboGradient {
public:
    // One entry of the item table: the fixed text and the greek.
    struct Item {
        const wchar_t* text;
        EGreekType type;
    };
    using SelectionCallback = std::function<void(EGreekType type)>;

    // The item table every combo shares, made on its first use.
    static const std::vector<Item>& Items();

    explicit CGreekSelectionCombo(SelectionCallback callback);

    // The base creation, then the items, with the remembered one selected.
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    // The base size; while the combo holds no items, the extent of "Gamma" in the scaled font is added
    // to both the width and the height.
    SIZE GetPreferredSize(const LOGFONTW* font) override;

    // The greek of the selected item, remembered as the selection; -1 and false when nothing is
    // selected or the item carries no table position.
    bool GetSelectedGreekType(int& type);
    // Selects the first item of that greek unless the selected one already has it; nothing when no item
    // has it.
    void SelectGreekType(EGreekType type);

    // The configuration's hiding, kept for the container.
    void SetHidden(bool hidden) override { hidden_ = hidden; }
    bool IsHidden() const override { return hidden_; }

    BEGIN_MSG_MAP(CGreekSelectionCombo)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_SELENDOK, OnSelectionEnd)
        REFLECTED_COMMAND_CODE_HANDLER(CBN_SELENDCANCEL, OnSelectionEnd)
        CHAIN_MSG_MAP(ZComboGradient)
    END_MSG_MAP()

private:
    void Fill();
    // The table position the item carries; -1 for none.
    int TableIndexOf(int item) const;
    // Hides the combo without a repaint, reports the selected greek, shows and repaints it again; the
    // notification goes on to the base.
    LRESULT OnSelectionEnd(WORD, WORD, HWND, BOOL& handled);

    int selected_ = 0;
    SelectionCallback callback_;
    bool hidden_ = false;
};
