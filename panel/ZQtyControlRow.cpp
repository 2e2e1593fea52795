/*
 * Builds a label, an edit and a set of number buttons once, then keeps their values, captions and
 * places in step. SetQuantities and SetColors can come before Create: they store what they get,
 * and CreateControls uses it. Later changes go straight to the existing children by their fixed
 * positions in the list. Layout works from the sizes last measured, so measuring comes before it.
 * A click ends in ZQtyChangeCommand, which turns the mouse message into a signed quantity for the
 * executioner.
 */
#include "panel/ZQtyControlRow.h"

#include <algorithm>
#include <limits>

#include "controls/ZButton.h"
#include "controls/ZLayout.h"
#include "controls/ZOrderSizeLabel.h"
#include "ordermodel/QuantityFormatting.h"
#include "panel/CGestureCollector.h"
#include "panel/PanelTexts.h"
#include "panel/ZDefaultQuantityEdit.h"
#include "panel/ZLeftRightGestureButton.h"

namespace {

// The font table "ZQtyButtonsRow": label, edit, buttons.
constexpr std::array<FontScale, 3> kFonts{FontScale{65, 7, 20}, FontScale{65, 7, 23}, FontScale{65, 7, 23}};
constexpr wchar_t kButtonVariable[] = L"(QtyButton)";
// Positions in children: 0 is the label, 1 the edit, 2 to 7 the quantity buttons and 8 the
// measuring button. CreateControls must append in this order, because the other methods index by
// it.
constexpr std::size_t kFirstButton = 2;
constexpr std::size_t kMeasuringButton = 8;

std::wstring ButtonText(int value)
{
    std::wstring text;
    FormatQuantityAbbreviated(value, 4, text);
    return text;
}

// The right click's value, saturating for the one value whose negation does not fit.
int Negated(int value) { return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value; }

}  // namespace

ZQtyChangeCommand::ZQtyChangeCommand(IZCommandExecutioner* executor, int commandId, int leftValue, int rightValue)
    : ZCommand(executor, commandId), left_(leftValue), right_(rightValue)
{
}

// For a button of 10, argument 514 sends 10, 517 sends -10 and 3 stays 3. The result is the
// executioner's answer, or false when there is none.
bool ZQtyChangeCommand::Execute(int argument)
{
    int value = argument;
    if (argument == kLeftClickArgument)
        value = left_;
    else if (argument == kRightClickArgument)
        value = right_;
    if (value == kNoCommandArgument)
        value = left_;
    return executioner ? executioner->Execute(id, value) : false;
}

void ZQtyChangeCommand::SetValues(int leftValue, int rightValue)
{
    left_ = leftValue;
    right_ = rightValue;
}

// The pointer is passed on to the label and to the commands, so the executioner must outlive their
// use.
ZQtyControlRow::ZQtyControlRow(IZCommandExecutioner* executioner) : executioner_(executioner) {}

ZQtyControlRow::~ZQtyControlRow() = default;

void ZQtyControlRow::Create(UINT id, HWND host, const RECT& rowRect)
{
    // A second Create keeps the children, with their commands and values.
    if (children.empty())
        CreateControls();
    ZWindowlessComplexControl::Create(id, host, rowRect);
}

void ZQtyControlRow::CreateControls()
{
    auto label = std::make_shared<ZOrderSizeLabel>(executioner_);
    label->SetFontScale(kFonts[0]);
    label->SetText(PanelTexts::Text(kLabelTextId));
    // Colours set before the children existed reached none of them, so the label gets the kept
    // table here.
    label->SetColors(colors_);
    children.emplace_back(label, kLabelId);

    edit_ = std::make_shared<ZDefaultQuantityEdit>();
    edit_->SetFontScale(kFonts[1]);
    edit_->SetCommand(std::make_unique<ZCommand>(executioner_, kTypedQuantityCommand, kNoCommandArgument));
    children.emplace_back(edit_, kEditId);

    // The ink collector is looked for only on a tablet.
    const bool gestures = TabletPC::IsTabletPC() && TabletPC::IsInkCollectorAvailable();
    for (int i = 0; i < kButtonCount; ++i) {
        std::shared_ptr<ZButton> button;
        if (gestures)
            button = std::make_shared<ZLeftRightGestureButton>();
        else
            button = std::make_shared<ZButton>(false, true);
        const int value = values_[static_cast<std::size_t>(i)];
        button->SetCommand(std::make_unique<ZQtyChangeCommand>(executioner_, kStepCommand, value, Negated(value)));
        children.emplace_back(button, kFirstButtonId + static_cast<UINT>(i));
    }

    // Only measured: it is never placed and never shown.
    children.emplace_back(std::make_shared<ZButton>(false, false), kMeasuringButtonId);
    children.back().visible = false;

    // Comes last, because UpdateCaptions does nothing until all nine children are in the list.
    UpdateCaptions();
}

void ZQtyControlRow::UpdateCaptions()
{
    if (children.size() <= kMeasuringButton)
        return;
    // The markup holds the font scale and colour but only a placeholder for the number. Seven
    // buttons share it, and SetQuantities can change a number without building it again.
    const std::wstring markup = L"<layout autoUpdate='1'><row><cell " + ZLayout::FormatFontScaleAttributes(kFonts[2]) +
                                L" textColor='" + std::to_wstring(static_cast<int>(captionTextColor_)) +
                                L"' height='100'>" + kButtonVariable + L"</cell></row></layout>";
    for (std::size_t i = kFirstButton; i <= kMeasuringButton; ++i)
        children[i].control->SetText(markup);
    for (std::size_t i = 0; i < kButtonCount; ++i)
        children[kFirstButton + i].control->SetLayoutVariable(kButtonVariable, ButtonText(values_[i]));
    // A fixed two-digit sample, so the row's preferred width does not change with the quantities.
    children[kMeasuringButton].control->SetLayoutVariable(kButtonVariable, L"20");
}

void ZQtyControlRow::SetQuantities(const std::vector<std::int32_t>& values)
{
    if (values.size() != kButtonCount || values == values_)
        return;
    // Stored even before the children exist, so that CreateControls starts with these values.
    values_ = values;
    if (children.size() <= kMeasuringButton)
        return;
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        IZControl& button = *children[kFirstButton + i].control;
        // The command object stays in place and only its two values change, so clicks and captions
        // agree.
        if (auto* holder = dynamic_cast<ZCommandControl*>(&button))
            if (auto* command = dynamic_cast<ZQtyChangeCommand*>(holder->GetCommand()))
                command->SetValues(values_[i], Negated(values_[i]));
        button.SetLayoutVariable(kButtonVariable, ButtonText(values_[i]));
    }
    // Layout reads the stored preferred sizes, so the new captions must be measured first.
    UpdateChildSizes(&font);
    Layout();
}

FontScale ZQtyControlRow::GetFontParams(int index)
{
    if (index < 0 || index >= static_cast<int>(kFonts.size()))
        return FontScale{};
    return kFonts[static_cast<std::size_t>(index)];
}

void ZQtyControlRow::SetQuantity(int quantity, const std::wstring& text)
{
    // The base call comes first, so that the edit's text is the last thing set.
    ZComplexControl::SetQuantity(quantity);
    if (edit_)
        edit_->SetQuantity(quantity, text);
}

void ZQtyControlRow::EnableQuantityEdit(bool enable)
{
    if (edit_)
        edit_->Enable(enable);
}

void ZQtyControlRow::SetColors(const ZPanelColors& colors)
{
    ZComplexControl::SetColors(colors);
    // The caption markup contains nothing else from the table, so an unchanged text colour needs
    // no rebuild.
    if (colors[ZPanelColors::kText] == captionTextColor_)
        return;
    captionTextColor_ = colors[ZPanelColors::kText];
    colors_ = colors;
    UpdateCaptions();
}

void ZQtyControlRow::SetFont(const LOGFONTW& newFont)
{
    LOGFONTW normal = newFont;
    // ComputeSize forces the same weight, which keeps measured and shown text alike.
    normal.lfWeight = FW_NORMAL;
    ZWindowlessComplexControl::SetFont(normal);
}

SIZE ZQtyControlRow::ComputeSize(const LOGFONTW* givenFont, int buttons, bool measureEach)
{
    LOGFONTW normal = givenFont ? *givenFont : font;
    normal.lfWeight = FW_NORMAL;
    SIZE label{}, edit{}, button{};
    if (children.size() > kMeasuringButton) {
        label = children[0].control->GetPreferredSize(&normal);
        edit = children[1].control->GetPreferredSize(&normal);
        if (measureEach) {
            for (std::size_t i = 0; i < kButtonCount; ++i) {
                const SIZE s = children[kFirstButton + i].control->GetPreferredSize(&normal);
                button.cx = std::max(button.cx, s.cx);
                button.cy = std::max(button.cy, s.cy);
            }
        } else {
            button = children[kMeasuringButton].control->GetPreferredSize(&normal);
        }
    }
    // With a label of 60, an edit of 40 and four buttons of 20, the width is 60 + 40 + 80 + 5 + 2
    // = 187. Before the children exist their sizes count as zero and only gaps and margins remain.
    const LONG width = label.cx + edit.cx + buttons * button.cx + (buttons + 1) * buttonGap_ + 2 * horizontalMargin_;
    const LONG height = std::max({label.cy, edit.cy, button.cy}) + 2 * verticalMargin_;
    return SIZE{width, height};
}

SIZE ZQtyControlRow::GetPreferredSize(const LOGFONTW* givenFont)
{
    return ComputeSize(givenFont, preferredButtonCount_, false);
}

SIZE ZQtyControlRow::GetFullSize(const LOGFONTW* givenFont) { return ComputeSize(givenFont, kButtonCount, true); }

RECT ZQtyControlRow::GetContentRect()
{
    return RECT{rect.left + horizontalMargin_, rect.top + verticalMargin_, rect.right - horizontalMargin_,
                rect.bottom - verticalMargin_};
}

void ZQtyControlRow::Layout()
{
    if (children.size() <= kMeasuringButton)
        return;
    const RECT content = GetContentRect();
    const LONG left = content.left, top = content.top;
    const LONG width = content.right - content.left, height = content.bottom - content.top;

    // The label and the edit: fixed widths, centred vertically.
    LONG fixed = 0;
    for (std::size_t i = 0; i < kFirstButton; ++i) {
        ChildEntry& e = children[i];
        fixed += e.preferred.cx;
        e.rect.top = top + (height - e.preferred.cy) / 2;
        e.rect.bottom = e.rect.top + e.preferred.cy;
    }

    // The largest width and height among the first k + 1 buttons, for every k.
    std::array<SIZE, kButtonCount> largest{};
    // Buttons share one size, so showing fewer can also make them narrower: widths 10, 12, 12, 14,
    // 18 and 20 make six buttons 20 wide, but four only 14.
    SIZE running{};
    for (std::size_t i = 0; i < kButtonCount; ++i) {
        const SIZE s = children[kFirstButton + i].preferred;
        running.cx = std::max(running.cx, s.cx);
        running.cy = std::max(running.cy, s.cy);
        largest[i] = running;
    }

    // As many buttons as fit, from six down; the first one always.
    const LONG available = width - buttonGap_ - fixed;
    int shown = 1;
    for (int n = kButtonCount; n >= 2; --n) {
        const SIZE s = largest[static_cast<std::size_t>(n - 1)];
        // With 84 available and buttons of 20, 84 / 21 = 4: six and five fail and four is taken. A
        // negative width passes no test and leaves one button. The lower bound of 1 prevents a
        // division by zero.
        if (available / std::max<LONG>(1, s.cx + buttonGap_) >= n) {
            shown = n;
            break;
        }
    }
    const SIZE button = largest[static_cast<std::size_t>(shown - 1)];

    // The free width goes a third before the label and the rest between the edit and the buttons.
    const LONG free = width - shown * (button.cx + buttonGap_) - fixed + 1;
    const LONG third = free / 3;
    ChildEntry& label = children[0];
    label.rect.left = left + third;
    label.rect.right = label.rect.left + label.preferred.cx;
    ChildEntry& edit = children[1];
    edit.rect.left = label.rect.right + buttonGap_ - 1;
    edit.rect.right = edit.rect.left + edit.preferred.cx;

    LONG x = edit.rect.right + (free - 2 * third) + 1;
    for (int i = 0; i < kButtonCount; ++i) {
        ChildEntry& e = children[kFirstButton + static_cast<std::size_t>(i)];
        const LONG buttonTop = top + (height - button.cy) / 2;
        e.rect = RECT{x, buttonTop, x + button.cx, buttonTop + button.cy};
        // Hidden buttons do not advance x, so they all get the same place after the last shown
        // one. The measuring button is not touched here and stays invisible.
        e.visible = i < shown;
        if (e.visible)
            x += button.cx + buttonGap_;
    }
}
