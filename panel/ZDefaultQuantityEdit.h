// ZDefaultQuantityEdit: the default-quantity field as a child of a panel row. It scales the row's font
// by its font scale, takes entries 6 (background) and 10 (text) of the panel colours, and executes its
// command (the row gives it id 21) with each value the trader types or turns the wheel to. While that
// command runs, the quantity the shell pushes back in answer is only stored (Escape returns to it):
// the text the trader is typing stays.
#pragma once

#include <string>

#include "controls/FontScale.h"
#include "controls/IZControl.h"
#include "controls/ZCommand.h"
#include "tools/quantity/CDefaultQuantityEdit.h"

class ZDefaultQuantityEdit : public IZControl, public chart::CDefaultQuantityEdit, public ZCommandControl {
public:
    ZDefaultQuantityEdit();
    ~ZDefaultQuantityEdit() override;

    // Stored for the font the row gives; ignored once the window exists.
    void SetFontScale(const FontScale& scale);
    const FontScale& GetFontScale() const { return fontScale_; }
    // Ignored for the text while the field's own command runs (the quantity is stored).
    void SetQuantity(int quantity, const std::wstring& text);
    bool IsCommitting() const { return committing_; }

    // The command with the typed value.
    void OnCommit() override;

    // IZWnd. The preferred size is the field's own: the text 9999 in its current font with the frame.
    using chart::CEditCtrl::GetPreferredSize;
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    void SetFont(const LOGFONTW& font) override;
    void Move(const RECT& rect) override;
    using IZWnd::SetParent;

    // IZControl
    SIZE GetFullSize(const LOGFONTW* font) override { return GetPreferredSize(font); }
    using chart::CEditCtrl::Create;
    void Create(UINT id, HWND parentWindow, const RECT& rect) override;
    void Destroy() override;
    void SetColors(const ZPanelColors& colors) override;
    void Show(bool show) override;
    void Enable(bool enable) override;
    void Invalidate() override;
    using IZControl::SetQuantity;

private:
    FontScale fontScale_;
    bool committing_ = false;
};
