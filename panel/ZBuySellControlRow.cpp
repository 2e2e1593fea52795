/*
 * Builds, words, enables and places the buy/sell row's buttons around a centre that shows the
 * order-type indicator or, for an invalid contract, a text. Captions are markup templates:
 * BuildCaptions fills in scales, colours and samples, while UpdateCaptions and SetQuantity supply
 * the placeholders left in them. A document change refreshes words and commands when the bond
 * state changes, then lays out the row again once it is created. The buttons' enabled state comes
 * from the order options together with the contract's validity, so both SetOrderOptionsEnablements
 * and Layout set it for the inside pair.
 */
#include "panel/ZBuySellControlRow.h"

#include <algorithm>
#include <cstdint>

#include "controls/ZLayout.h"
#include "module/typelib/VexaAxEnums.h"
#include "ordermodel/QuantityFormatting.h"
#include "panel/PanelTexts.h"
#include "platform/core/text.h"

namespace {

// The market buttons: the quantity after "(BuyTake)" or "(SellHit)", and "(MKTOFFER)" or "(MKTBID)" on the
// second line in the caption text colour; each line measured by its sample text.
constexpr const wchar_t* kBuyMarketCaption =
    L"<layout autoUpdate='1'><row><cell %s textColor='%d' textFormat='%d' textMax='%s'>(BuyTake) (q)</cell></row>"
    L"<row><cell %s textColor='%d' textFormat='%d' textMax='%s'>(MKTOFFER)</cell></row></layout>";
constexpr const wchar_t* kSellMarketCaption =
    L"<layout autoUpdate='1'><row><cell %s textColor='%d' textFormat='%d' textMax='%s'>(SellHit) (q)</cell></row>"
    L"<row><cell %s textColor='%d' textFormat='%d' textMax='%s'>(MKTBID)</cell></row></layout>";
constexpr const wchar_t* kInsideCaption =
    L"<layout autoUpdate='1'><row><cell %s textColor='%d'>%s</cell></row></layout>";
// Centred both ways, not clipped.
constexpr int kMarketTextFormat = 261;

std::wstring Scale(const FontScale& scale) { return ZLayout::FormatFontScaleAttributes(scale); }

// Texts are inserted into markup, where a raw markup character in a translation would be read as
// part of a tag.
std::wstring Escaped(std::uint32_t id) { return ZLayout::EscapeMarkupText(PanelTexts::Text(id)); }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT Centred(const RECT& content, SIZE size)
{
    // Content larger than the rectangle gives a negative offset and sticks out on both sides. For
    // example, a width of 40 in a content width of 100 starts 30 from the left.
    const LONG left = content.left + (Width(content) - size.cx) / 2;
    const LONG top = content.top + (Height(content) - size.cy) / 2;
    return RECT{left, top, left + size.cx, top + size.cy};
}

}  // namespace

ZBuySellControlRow::ZBuySellControlRow(IZCommandExecutioner* executioner) : executioner(executioner)
{
    indicator = std::make_shared<COrderTypeIndicator>();
    label = std::make_shared<ZStatic>(5);
    label->SetFontScale(kLabelScale);
    label->SetText(PanelTexts::Format(288, {L"\n"}));
    // Children are appended in the order of the Child enum, so one index serves children,
    // kChildIds, kCommands and buttons alike. Layout relies on this.
    for (int i = 0; i <= kLabel; ++i) {
        std::shared_ptr<IZControl> child;
        if (i == kIndicator)
            child = indicator;
        else if (i == kLabel)
            child = label;
        else {
            buttons[i] = std::make_shared<ZBuySellCtrlRowButton>();
            buttons[i]->SetCommand(std::make_unique<ZCommand>(executioner, kCommands[i]));
            child = buttons[i];
        }
        children.emplace_back(child, kChildIds[i]);
    }
    indicator->SetParentView(this);
    BuildCaptions();
}

ZButton& ZBuySellControlRow::Button(Child child) const { return *buttons[child]; }

bool ZBuySellControlRow::IsContractInvalid() const
{
    return GetDatamodule().GetSymbolInfo().contractType == eCTINVALID;
}

void ZBuySellControlRow::BuildCaptions()
{
    const int caption = static_cast<int>(captionTextColor);
    // The arguments must match the template's specifiers one by one: scale, colour, format and
    // sample text for the first line, then the same four for the second. A shifted argument would
    // have a number read as a string pointer.
    buttons[kBuyMarket]->SetText(platform::FormatWide(
        kBuyMarketCaption, Scale(kMarketFirstLine).c_str(), static_cast<int>(kBuyColor), kMarketTextFormat,
        Escaped(285).c_str(), Scale(kMarketSecondLine).c_str(), caption, kMarketTextFormat, Escaped(287).c_str()));
    buttons[kBuyInside]->SetText(platform::FormatWide(kInsideCaption, Scale(kInside).c_str(),
                                                      static_cast<int>(kBuyColor), Escaped(116).c_str()));
    buttons[kSellInside]->SetText(platform::FormatWide(kInsideCaption, Scale(kInside).c_str(),
                                                       static_cast<int>(kSellColor), Escaped(117).c_str()));
    buttons[kSellMarket]->SetText(platform::FormatWide(
        kSellMarketCaption, Scale(kMarketFirstLine).c_str(), static_cast<int>(kSellColor), kMarketTextFormat,
        Escaped(286).c_str(), Scale(kMarketSecondLine).c_str(), caption, kMarketTextFormat, Escaped(287).c_str()));
}

void ZBuySellControlRow::UpdateCaptions()
{
    // The initial state 2 matches neither branch, so no words are set until the first document
    // notification has stored 0 or 1.
    if (bondState == 0) {
        SetLayoutVariable(L"(BuyTake)", PanelTexts::Text(130));
        SetLayoutVariable(L"(SellHit)", PanelTexts::Text(131));
        SetLayoutVariable(L"(MKTBID)", PanelTexts::Text(281));
        SetLayoutVariable(L"(MKTOFFER)", PanelTexts::Text(281));
    } else if (bondState == 1) {
        const int quantity = GetDatamodule().GetQuantity();
        // The bond words depend on the quantity, with a separate limit for each line. At 999 the
        // first line takes text 115 and at 1000 text 278; at 99 the second line takes text 117 and
        // at 100 text 284.
        SetLayoutVariable(L"(BuyTake)", PanelTexts::Text(quantity > 999 ? 278 : 115));
        SetLayoutVariable(L"(SellHit)", PanelTexts::Text(114));
        SetLayoutVariable(L"(MKTBID)", PanelTexts::Text(116));
        SetLayoutVariable(L"(MKTOFFER)", PanelTexts::Text(quantity > 99 ? 284 : 117));
    }
    const int* ids = bondState == 1 ? kBondCommands : kCommands;
    // The indicator's index is left out because it has no button; its 0 in the command tables only
    // keeps the other indexes aligned.
    for (int i : {kBuyMarket, kBuyInside, kSellInside, kSellMarket})
        buttons[i]->SetCommand(std::make_unique<ZCommand>(executioner, ids[i]));
}

SIZE ZBuySellControlRow::GetPreferredSize(const LOGFONTW* font)
{
    const SIZE buy = buttons[kBuyMarket]->GetPreferredSize(font);
    const SIZE sell = buttons[kSellMarket]->GetPreferredSize(font);
    const SIZE picture = indicator->GetPreferredSize(font);
    // The label is measured at weight 400 because SetFont gives it that weight; measuring with the
    // row's own weight could reserve the wrong width.
    LOGFONTW normal{};
    if (font) {
        normal = *font;
        normal.lfWeight = 400;
    }
    const SIZE text = label->GetPreferredSize(font ? &normal : nullptr);
    const LONG wm = std::max(buy.cx, sell.cx);
    // The indicator and the label share the centre, so the larger of the two is reserved and the
    // preferred size stays the same when the contract turns valid or invalid.
    const LONG wc = std::max(picture.cx, text.cx);
    const LONG hc = std::max(picture.cy, text.cy);
    SIZE size{};
    size.cy = std::max({buy.cy, sell.cy, hc});
    if (insideVisible) {
        const SIZE bid = buttons[kBuyInside]->GetPreferredSize(font);
        const SIZE offer = buttons[kSellInside]->GetPreferredSize(font);
        // Five columns have four gaps. With a centre of 60, market buttons of 80, inside buttons
        // of 50 and the default spacing and margin of 1, the width is 60 + 160 + 100 + 4 + 2 =
        // 326. Without the inside pair it is 60 + 160 + 2 + 2 = 224. The market width is counted
        // even when that pair is hidden.
        size.cx = wc + 2 * wm + 2 * std::max(bid.cx, offer.cx) + 4 * spacing + 2 * hMargin;
        size.cy = std::max({size.cy, bid.cy, offer.cy});
    } else {
        size.cx = wc + 2 * wm + 2 * spacing + 2 * hMargin;
    }
    size.cy += 2 * vMargin;
    return size;
}

void ZBuySellControlRow::SetFont(const LOGFONTW& newFont)
{
    // The base call comes first because it also sets the label's font; in the other order it would
    // overwrite the normal weight.
    ZWindowlessComplexControl::SetFont(newFont);
    LOGFONTW normal = newFont;
    normal.lfWeight = 400;
    label->SetFont(normal);
}

void ZBuySellControlRow::SetColors(const ZPanelColors& colors)
{
    ZComplexControl::SetColors(colors);
    // The colour is written into the caption markup as a number, so a change only shows once the
    // captions are built again.
    if (colors[ZPanelColors::kText] != captionTextColor) {
        captionTextColor = colors[ZPanelColors::kText];
        BuildCaptions();
    }
}

void ZBuySellControlRow::SetQuantity(int quantity)
{
    // A quantity is shown as the unsigned number it holds.
    const std::wstring text = FormatQuantityShort(static_cast<double>(static_cast<std::uint32_t>(quantity)));
    buttons[kBuyMarket]->SetLayoutVariable(L"(q)", text);
    buttons[kSellMarket]->SetLayoutVariable(L"(q)", text);
    // The bond words are chosen by the quantity the datamodule holds at this moment, not by the
    // argument.
    UpdateCaptions();
}

void ZBuySellControlRow::SetLayoutVariable(const wchar_t* name, const std::wstring& value)
{
    ForEachChild([&](IZControl& child) { child.SetLayoutVariable(name, value); });
}

void ZBuySellControlRow::SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements)
{
    const ZOrderType plainLimit = ZOrderType::Limit(false, false, false);
    const ZOrderType marketType = bondState == 1 ? plainLimit : ZOrderType::Market();
    const bool marketAllowed = marketType.IsEnabled(enablements, true, nullptr);
    for (int i : {kBuyMarket, kSellMarket}) {
        buttons[i]->Enable(marketAllowed);
        buttons[i]->Invalidate();
    }
    // Kept as a member because Layout combines it with the contract's validity, which can change
    // without new enablements arriving.
    limitAllowed = plainLimit.IsEnabled(enablements, true, nullptr);
    const bool insideEnabled = limitAllowed && !IsContractInvalid();
    for (int i : {kBuyInside, kSellInside}) {
        buttons[i]->Enable(insideEnabled);
        buttons[i]->Invalidate();
    }
}

void ZBuySellControlRow::OnDatamoduleChanged()
{
    // Since bondState starts at 2, the first notification differs from it for either kind of
    // contract and always sets the words and commands.
    const int bond = GetDatamodule().IsBond() ? 1 : 0;
    if (bond != bondState) {
        bondState = bond;
        UpdateCaptions();
    }
    // Needed even when the bond state is unchanged, because the contract's validity decides
    // between indicator and label and enables the inside pair.
    if (created) {
        Layout();
        ApplyLayout();
    }
}

RECT ZBuySellControlRow::GetContentRect()
{
    return RECT{rect.left + hMargin, rect.top + vMargin, rect.right - hMargin, rect.bottom - vMargin};
}

void ZBuySellControlRow::Layout()
{
    const RECT content = GetContentRect();
    // Every child starts with the full content rectangle, so the buttons below only need their
    // left and right edges moved.
    for (ChildEntry& entry : children)
        entry.rect = content;
    // Both buttons of a pair get the wider one's width, which keeps the row symmetrical whichever
    // side comes first. With content from 1 to 299, wm 80 and wi 50, the left pair takes 1 to 81
    // and 82 to 132, the right pair 168 to 218 and 219 to 299.
    const LONG wm = std::max(children[kBuyMarket].preferred.cx, children[kSellMarket].preferred.cx);
    const LONG wi = std::max(children[kBuyInside].preferred.cx, children[kSellInside].preferred.cx);
    const int leftMarket = buySideFirst ? kBuyMarket : kSellMarket;
    const int leftInside = buySideFirst ? kBuyInside : kSellInside;
    const int rightMarket = buySideFirst ? kSellMarket : kBuyMarket;
    const int rightInside = buySideFirst ? kSellInside : kBuyInside;
    RECT& lm = children[leftMarket].rect;
    lm.right = lm.left + wm;
    RECT& li = children[leftInside].rect;
    li.left = lm.right + hMargin;
    li.right = li.left + wi;
    RECT& rm = children[rightMarket].rect;
    rm.left = rm.right - wm;
    RECT& ri = children[rightInside].rect;
    ri.right = rm.left - hMargin;
    ri.left = ri.right - wi;

    const bool invalid = IsContractInvalid();
    for (int i : {kBuyInside, kSellInside}) {
        children[i].visible = insideVisible;
        buttons[i]->Enable(limitAllowed && !invalid);
    }
    children[kIndicator].visible = !invalid;
    children[kLabel].visible = invalid;
    const int centre = invalid ? kLabel : kIndicator;
    // Centred on the whole content rather than on the space left between the buttons.
    children[centre].rect = Centred(content, children[centre].preferred);
    // A hidden market pair keeps its space: the inside buttons were placed from its edges and do
    // not move outwards.
    for (int i : {kBuyMarket, kSellMarket})
        children[i].visible = marketVisible;
}
