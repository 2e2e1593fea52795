// ZQtyControlRow: the quantity row of the order-entry panel. From left to right: the order-size label
// (a click sets the default order size), the default-quantity edit and six quantity buttons; a left
// click on a button sends its value to the shell as a quantity step, a right click the negated value.
// On a tablet with an ink collector the buttons also take left and right pen flicks. The row has no
// window of its own: its children are windows of the panel. A row too narrow for six buttons shows
// the first ones that fit, and always at least one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/FontScale.h"
#include "controls/ZCommand.h"
#include "controls/ZPanelColors.h"
#include "controls/ZWindowlessComplexControl.h"
#include "panel/IZQtyControlRow.h"

class ZDefaultQuantityEdit;

// The command of a quantity button: a left click (argument 514) executes the left value, a right
// click (517) the right value, any other argument passes as it is, and no argument means the left
// value.
class ZQtyChangeCommand : public ZCommand {
public:
    ZQtyChangeCommand(IZCommandExecutioner* executor, int commandId, int leftValue, int rightValue);

    bool Execute(int argument) override;
    void SetValues(int leftValue, int rightValue);
    int GetLeftValue() const { return left_; }
    int GetRightValue() const { return right_; }

private:
    int left_;
    int right_;
};

class ZQtyControlRow : public ZWindowlessComplexControl, public IZQtyControlRow {
public:
    // The children's control ids.
    static constexpr UINT kLabelId = 2848;
    static constexpr UINT kEditId = 2840;
    static constexpr UINT kFirstButtonId = 3468;
    static constexpr UINT kMeasuringButtonId = 3474;
    static constexpr int kButtonCount = 6;
    static constexpr int kStepCommand = 18;
    static constexpr int kTypedQuantityCommand = 21;
    // The label of the order size.
    static constexpr unsigned kLabelTextId = 228;

    explicit ZQtyControlRow(IZCommandExecutioner* executioner);
    ~ZQtyControlRow() override;

    // Six new button values; anything but six values, or the six already shown, changes nothing. The
    // row is measured and laid out again (the windows move at the next applied layout).
    void SetQuantities(const std::vector<std::int32_t>& values) override;
    // The font scale of the label (0), the edit (1) and the buttons (2); the unscaled font for another
    // index.
    virtual FontScale GetFontParams(int index);

    // The shell's quantity to every child, then to the edit with its text.
    void SetQuantity(int quantity, const std::wstring& text) override;
    using ZComplexControl::SetQuantity;
    // The edit, when it exists.
    void EnableQuantityEdit(bool enable) override;
    ZDefaultQuantityEdit* GetQuantityEdit() const { return edit_.get(); }
    const std::vector<std::int32_t>& GetQuantities() const { return values_; }
    COLORREF GetCaptionTextColor() const { return captionTextColor_; }

    // IZWnd: four typical buttons, measured with the row's font at normal weight.
    SIZE GetPreferredSize(const LOGFONTW* font) override;
    // The font at normal weight to every child.
    void SetFont(const LOGFONTW& font) override;

    // IZControl
    // Six buttons, each as large as the largest.
    SIZE GetFullSize(const LOGFONTW* font) override;
    // Builds the children (the first time only), then creates their windows.
    void Create(UINT id, HWND host, const RECT& rowRect) override;
    // To every child; a new text colour rebuilds the button captions and keeps the whole table.
    void SetColors(const ZPanelColors& colors) override;

    // ZComplexControl
    void Layout() override;
    RECT GetContentRect() override;

private:
    void CreateControls();
    void UpdateCaptions();
    SIZE ComputeSize(const LOGFONTW* font, int buttons, bool measureEach);

    std::vector<std::int32_t> values_{1, 5, 10, 20, 50, 100};
    int buttonGap_ = 1;
    int horizontalMargin_ = 1;
    int verticalMargin_ = 1;
    int preferredButtonCount_ = 4;
    COLORREF captionTextColor_ = 0;
    IZCommandExecutioner* executioner_;  // not owned
    ZPanelColors colors_;
    std::shared_ptr<ZDefaultQuantityEdit> edit_;
};
