/*
 * Builds the row of four cancel buttons and one liquidate button, and keeps their counts and
 * enabled states in step with the cancel reports. Each report rewrites the counts in the captions,
 * which changes their widths, so the children are measured, laid out and applied again in that
 * order. Layout gives all five buttons one common width and switches them together to the compact
 * form when the full captions do not fit.
 */
#include "panel/ZCancelControlRow.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "controls/ZLayout.h"
#include "module/hub/CancelOrdersReport.h"
#include "panel/PanelTexts.h"
#include "platform/core/text.h"

namespace {

// The cancel buttons: the glyph "r" of the symbol face and the count on the first line, the label on the
// second.
constexpr const wchar_t* kCountCaption =
    L"<layout autoUpdate='1'><row>  <cell>    <layout autoUpdate='1'>      <row>        <cell %s textColor='%d' "
    L"fontFaceName='%s'>r</cell>        <cell %s textColor='%d'>(q)</cell>      </row>    </layout>  </cell></row>"
    L"<row>  <cell %s textColor='%d'>%s</cell></row></layout>";
// The liquidate button: the glyph and text 245 on the first line, its label on the second.
constexpr const wchar_t* kLiquidateCaption =
    L"<layout autoUpdate='1'><row>  <cell>    <layout autoUpdate='1'>      <row>         <cell %s textColor='%d' "
    L"fontFaceName='%s'>r</cell>         <cell %s textColor='%d'>%s</cell>      </row>    </layout>  </cell></row>"
    L"<row>  <cell %s textColor='%d'>%s</cell></row></layout>";
constexpr const wchar_t* kSymbolFace = L"Webdings";
constexpr int kNeutral = 0x333333;
// Looked up by button index for the cancel labels; the liquidate caption takes kNeutral directly.
constexpr COLORREF kLabelColors[] = {0x008000, 0x0000CC, 0x333333, 0x333333, 0x333333};

std::wstring Scale(const FontScale& scale) { return ZLayout::FormatFontScaleAttributes(scale); }

// A count a host wrote below 0 counts as none.
std::uint32_t Count(std::int32_t value) { return value > 0 ? static_cast<std::uint32_t>(value) : 0u; }

// "(n)" of a count, empty for 0.
std::wstring CountText(std::uint32_t count) { return count ? L"(" + std::to_wstring(count) + L")" : std::wstring(); }

}  // namespace

ZCancelControlRow::ZCancelControlRow(IZCommandExecutioner* executioner)
{
    LOGFONTW symbol{};
    symbol.lfCharSet = SYMBOL_CHARSET;
    // Copies at most one character less than the array holds; the zeroed structure supplies the
    // terminator.
    wcsncpy(symbol.lfFaceName, kSymbolFace, LF_FACESIZE - 1);
    // Buttons and children are filled in the same order, so an index means the same button in
    // both. The text ids follow it too, tooltips from 238 and labels from 243, so reordering the
    // buttons would also shift their words.
    for (int i = kCancelBuys; i <= kLiquidate; ++i) {
        buttons[i] = std::make_shared<ZButton>(false, false);
        buttons[i]->SetMargins(kMargins);
        buttons[i]->SetCommand(std::make_unique<ZCommand>(executioner, kCommands[i]));
        buttons[i]->SetCellParams(kSymbolFace, symbol);
        // The liquidate tooltip is a format that takes a line break as its argument; the others
        // are plain texts.
        buttons[i]->SetTooltipText(i == kLiquidate ? PanelTexts::Format(242, {L"\n"}) : PanelTexts::Text(238 + i));
        const std::wstring label = ZLayout::EscapeMarkupText(PanelTexts::Text(243 + i));
        if (i == kLiquidate) {
            const std::wstring all = ZLayout::EscapeMarkupText(PanelTexts::Text(245));
            buttons[i]->SetText(platform::FormatWide(kLiquidateCaption, Scale(kGlyphScale).c_str(), kNeutral,
                                                     kSymbolFace, Scale(kLabelScale).c_str(), kNeutral, all.c_str(),
                                                     Scale(kLabelScale).c_str(), kNeutral, label.c_str()));
        } else {
            buttons[i]->SetText(platform::FormatWide(kCountCaption, Scale(kGlyphScale).c_str(), kNeutral, kSymbolFace,
                                                     Scale(kCountScale).c_str(), kNeutral, Scale(kLabelScale).c_str(),
                                                     static_cast<int>(kLabelColors[i]), label.c_str()));
        }
        children.emplace_back(buttons[i], kChildIds[i]);
    }
}

void ZCancelControlRow::SetButtonsVisible(bool liquidate, bool cancelBuys, bool cancelSells, bool cancelAll,
                                          bool cancelGlobal)
{
    // The parameters begin with liquidate, unlike the button indexes, so each flag is assigned by
    // name. GetButtonsVisible answers in this same parameter order.
    buttons[kLiquidate]->SetHidden(!liquidate);
    buttons[kCancelBuys]->SetHidden(!cancelBuys);
    buttons[kCancelSells]->SetHidden(!cancelSells);
    buttons[kCancelAll]->SetHidden(!cancelAll);
    buttons[kCancelGlobal]->SetHidden(!cancelGlobal);
}

std::array<bool, 5> ZCancelControlRow::GetButtonsVisible() const
{
    return {!buttons[kLiquidate]->IsHidden(), !buttons[kCancelBuys]->IsHidden(), !buttons[kCancelSells]->IsHidden(),
            !buttons[kCancelAll]->IsHidden(), !buttons[kCancelGlobal]->IsHidden()};
}

void ZCancelControlRow::OnCancelReport(const CancelOrdersReport& report)
{
    const std::uint32_t buys = Count(report.buyOrders);
    const std::uint32_t sells = Count(report.sellOrders);
    // Two counts of at most 2147483647 each add up in 32 unsigned bits without wrapping.
    const std::uint32_t counts[] = {buys, sells, buys + sells,
                                    Count(report.buyOrdersGlobal) + Count(report.sellOrdersGlobal)};
    // The empty text for a zero count also serves as the sign to disable the button. With 3 buys
    // and no sells the first three buttons get "(3)", nothing and "(3)", and the second is
    // disabled.
    for (int i = kCancelBuys; i <= kCancelGlobal; ++i) {
        const std::wstring text = CountText(counts[i]);
        buttons[i]->SetLayoutVariable(L"(q)", text);
        buttons[i]->Enable(!text.empty());
    }
    // Counts orders across all symbols, and open positions alone are enough to enable the button
    // even when no order is left.
    buttons[kLiquidate]->Enable(Count(report.buyOrdersAllSymbols) + Count(report.sellOrdersAllSymbols) != 0 ||
                                report.hasOpenPositions);
    // Layout reads the preferred sizes stored in the children, so they must be measured again
    // after the captions change and before it runs.
    UpdateChildSizes(&font);
    Layout();
    ApplyLayout();
}

SIZE ZCancelControlRow::GetPreferredSize(const LOGFONTW* measureFont)
{
    SIZE largest{};
    for (const auto& button : buttons) {
        const SIZE s = button->GetPreferredSize(measureFont);
        largest.cx = std::max(largest.cx, s.cx);
        largest.cy = std::max(largest.cy, s.cy);
    }
    // Five columns of the widest button with four gaps between them. Hidden buttons are measured
    // as well, so hiding one does not shrink the row.
    return SIZE{5 * largest.cx + 2 * hMargin + 4 * gap, largest.cy + 2 * vMargin};
}

RECT ZCancelControlRow::GetContentRect()
{
    return RECT{rect.left + hMargin, rect.top + vMargin, rect.right - hMargin, rect.bottom - vMargin};
}

void ZCancelControlRow::Layout()
{
    const RECT content = GetContentRect();
    LONG wp = 0;
    LONG wf = 0;
    for (int i = kCancelBuys; i <= kLiquidate; ++i) {
        children[i].rect = content;
        wp = std::max(wp, children[i].preferred.cx);
        wf = std::max(wf, buttons[i]->GetFullSize(&font).cx);
    }
    // The full width is tested against the content. With a gap of 2, for instance, full captions
    // of 60 need 5 * 60 + 8 = 308, so a content width of 300 makes the row compact.
    const bool compact = 5 * wf + 4 * gap > content.right - content.left;
    const LONG w = compact ? wp : wf;
    // Set on every child, so full and compact captions never appear side by side.
    for (ChildEntry& entry : children)
        entry.compact = compact;
    // Only the buy and sell cancel buttons trade places with buySideFirst; the other three keep
    // their positions.
    RECT& leftEnd = children[buySideFirst ? kCancelBuys : kCancelSells].rect;
    RECT& rightEnd = children[buySideFirst ? kCancelSells : kCancelBuys].rect;
    RECT& all = children[kCancelAll].rect;
    RECT& global = children[kCancelGlobal].rect;
    RECT& liquidate = children[kLiquidate].rect;
    leftEnd.right = leftEnd.left + w;
    all.left = leftEnd.right + gap;
    all.right = all.left + w;
    rightEnd.left = rightEnd.right - w;
    global.right = rightEnd.left - gap;
    global.left = global.right - w;
    // Centred between its two neighbours, so any spare width is split around it. If all ends at
    // 120, global starts at 200 and w is 50, it runs from 135 to 185.
    liquidate.left = (all.right + global.left) / 2 - w / 2;
    liquidate.right = liquidate.left + w;
}
