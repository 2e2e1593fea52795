/*
 * Turns the account's position in the current instrument into a one-line hyperlink caption and a
 * longer balloon text. The handlers for symbol, position, status, connection and display mode
 * store what they receive, then rebuild the caption and drop the cached balloon text. Caption and
 * balloon share FormatPositionText, which fills text formats looked up by id with the quantity,
 * average price and OTE. The balloon text is built when it is next needed, on hovering or at once
 * while the balloon is shown.
 */
#include "panel/ZPositionInformationControl.h"

#include <cmath>
#include <map>
#include <optional>

#include "controls/ZDatamodule.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZFormatter.h"
#include "ordermodel/OMTexts.h"
#include "ordermodel/QuantityFormatting.h"
#include "panel/PanelTexts.h"
#include "platform/mfc/msg_map.h"
#include "platform/window/mouse.h"
#include "tools/TextBalloon.h"

namespace {

// Ids for PanelTexts. Three of them are formats whose arguments are passed by position:
// kPositionFormat takes six, kLineWithOTEFormat the same six and two more, kOTEFormat two. A
// change to a format has to go with a change to its argument list.
enum TextId : std::uint32_t {
    kInvalidPosition = 201,
    kFlatPosition = 202,
    kNotConnected = 203,
    kNoPosition = 204,
    kNoValue = 205,
    kLong = 206,
    kShort = 207,
    kManualFills = 208,
    kOptionOTELabel = 209,
    kOTELabel = 210,
    kProfitLossLabel = 211,
    kLineWithOTEFormat = 212,
    kCombined = 213,
    kPositionFormat = 214,
    kLinesHeading = 215,
    kManualFillsNote = 216,
    kOTEFormat = 217,
};

constexpr COLORREF kNormal = 0x363636;
constexpr COLORREF kHover = 0x9F3800;
constexpr COLORREF kPressed = 0x682100;
// COLORREF holds blue, green and red from the high byte down, so 0x008000 is green and 0x0000CC is
// red.
constexpr COLORREF kLongColor = 0x008000;
constexpr COLORREF kShortColor = 0x0000CC;
constexpr double kNoValueMarker = -2147483648.0;
constexpr double kMarkerTolerance = 1.1920928955078125e-7;

const std::wstring& Text(std::uint32_t id) { return PanelTexts::Text(id); }

// Neighbouring doubles of this size are at least 2.4e-7 apart, so the tolerance admits the marker
// alone. NaN fails the comparison and counts as a value here, which is why callers test for finite
// values as well.
bool IsNoValue(double value) { return std::fabs(value - kNoValueMarker) < kMarkerTolerance; }

// A format of the module parsed on its first use and kept; every use fills a copy, so that calls never
// share the arguments of another. Nothing when the format does not take exactly these arguments.
std::optional<std::wstring> FormatText(std::uint32_t id, const std::vector<std::wstring>& arguments)
{
    // Shared by all instances and not locked, so calls have to stay on one thread. An id without a
    // usable format keeps its empty entry and is not parsed again.
    static std::map<std::uint32_t, std::optional<boost::wformat>> parsed;
    auto found = parsed.find(id);
    if (found == parsed.end()) {
        const std::wstring& format = Text(id);
        if (format.empty())
            return std::nullopt;  // asked again once the library holds it
        found = parsed.emplace(id, ParseOMFormat(format)).first;
    }
    if (!found->second)
        return std::nullopt;
    return ApplyOMFormat(*found->second, arguments);
}

// The size of a quantity, the no-value text for one that is not a number.
std::wstring FormatQuantity(double quantity)
{
    if (!std::isfinite(quantity))
        return Text(kNoValue);
    std::wstring text;
    FormatVolume(quantity, text);
    return text;
}

// Whatever is not above zero gets the short word; FormatPositionText returns the flat text for
// zero before it asks.
const std::wstring& SideWord(double quantity) { return Text(quantity > 0 ? kLong : kShort); }

// Equal, two values that are not numbers included (a repeated record is then still the same).
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Has to cover every field that FormatDetailLine prints: a change in a field left out would not
// reach the balloon.
bool SameLine(const PositionDetailLine& a, const PositionDetailLine& b)
{
    return a.contractName == b.contractName && Same(a.quantity, b.quantity) && Same(a.ote, b.ote) &&
           Same(a.averagePrice, b.averagePrice) && Same(a.profitLoss, b.profitLoss) &&
           a.manualFillsInvolved == b.manualFillsInvolved;
}

}  // namespace

BEGIN_MESSAGE_MAP(ZPositionInformationControl, ZBaseHyperlink)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

ZPositionInformationControl::ZPositionInformationControl(int oteDisplayMode,
                                                         IZPositionInformationControlOperations* operations)
    : ZBaseHyperlink(kNormal, kHover, kPressed, DT_END_ELLIPSIS), operations(operations ? operations : &stub),
      oteDisplayMode(oteDisplayMode)
{
}

ZPositionInformationControl::~ZPositionInformationControl()
{
    if (balloon && balloon->GetSafeHwnd())
        balloon->DestroyWindow();
}

void ZPositionInformationControl::SetOperations(IZPositionInformationControlOperations* newOperations)
{
    // The pointer is never null, so OnClick calls it unchecked. It is not owned: the object must
    // outlive this control or be replaced first.
    operations = newOperations ? newOperations : &stub;
}

void ZPositionInformationControl::SetOTEDisplayMode(int mode)
{
    oteDisplayMode = mode;
    UpdateCaption();
    RefreshDetailsBalloon();
}

void ZPositionInformationControl::SetCaption(const std::wstring& caption)
{
    SetText(caption);
    // The text is set before the parent hears of it, and the message is sent, not posted, so the
    // parent has handled it when this returns. Without a window only the text changes.
    if (HasWindow())
        if (const HWND parent = ::GetParent(m_hWnd); parent && ::IsWindow(parent))
            ::SendMessageW(parent, kCaptionChanged, 0, 0);
}

void ZPositionInformationControl::OnSymbolInfo(const ZSymbolInfo& info)
{
    // The scale may change with a symbol record of the same instrument.
    scaleLow = info.scaleLow;
    scaleHigh = info.scaleHigh;
    // Symbols compare as the hub compares them, without case.
    if (CString(info.Symbol.c_str()).CompareNoCase(symbol.c_str()) != 0) {
        symbol = info.Symbol;
        statusText.clear();
        // State 0 gives the no-position text and also makes ShowsSameAs fail, so the first record
        // of the new instrument is taken even if its figures equal the old ones.
        position.state = 0;
    }
    UpdateCaption();
    RefreshDetailsBalloon();
}

void ZPositionInformationControl::OnPositionDetails(const AccountPositionDetails& details,
                                                    const std::vector<double>& values)
{
    // A quantity of zero or NaN fails both comparisons and takes the normal colour.
    const COLORREF colour = details.quantity < 0 ? kShortColor : details.quantity > 0 ? kLongColor : kNormal;
    // The same colour again would only repaint.
    if (colour != normalColor)
        SetNormalColor(colour);
    // A repeated record ends here, which spares the parent a caption message and the balloon a new
    // display.
    if (ShowsSameAs(details, values))
        return;
    position = details;
    profitLossValues = values;
    UpdateCaption();
    RefreshDetailsBalloon();
}

bool ZPositionInformationControl::ShowsSameAs(const AccountPositionDetails& details,
                                              const std::vector<double>& values) const
{
    // Figures are shown in state 2 alone. A record in another state, or one that follows such a
    // state, counts as different and is stored.
    if (position.state != 2 || details.state != 2)
        return false;
    if (!Same(position.quantity, details.quantity) || !Same(position.ote, details.ote) ||
        !Same(position.averagePrice, details.averagePrice) || position.isOption != details.isOption ||
        position.manualFillsInvolved != details.manualFillsInvolved)
        return false;
    // Everything else the caption or the balloon shows: the profit and loss, the combined flag and the
    // contract lines.
    if (profitLossValues.size() != values.size() || position.isCombinedPosition != details.isCombinedPosition ||
        position.lineManualFills != details.lineManualFills ||
        position.contractLines.size() != details.contractLines.size())
        return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!Same(profitLossValues[i], values[i]))
            return false;
    // Both containers are walked in step; the equal sizes checked above keep this iterator from
    // running past the end.
    auto other = details.contractLines.begin();
    for (const auto& [name, line] : position.contractLines) {
        if (!(name == other->first) || !SameLine(line, other->second))
            return false;
        ++other;
    }
    return true;
}

void ZPositionInformationControl::OnEnablementStatus(const std::wstring& message, bool, bool)
{
    if (message == statusText)
        return;
    // A text here replaces the position in the caption until an empty message brings it back. The
    // balloon does not show it.
    statusText = message;
    UpdateCaption();
    RefreshDetailsBalloon();
}

void ZPositionInformationControl::OnConnectionState(const COrderRoutingConnectionState& state)
{
    if (state.connected == connected)
        return;
    connected = state.connected;
    UpdateCaption();
    RefreshDetailsBalloon();
}

SIZE ZPositionInformationControl::GetPreferredSize(const LOGFONTW* measureFont)
{
    // Reports no width, so the length of the caption does not influence the layout; text that does
    // not fit ends in an ellipsis through DT_END_ELLIPSIS.
    return {0, ZBaseHyperlink::GetPreferredSize(measureFont).cy};
}

void ZPositionInformationControl::OnClick(bool left)
{
    // The callback gets the same argument for either button; the view's message tells left from
    // right. The window is checked only after the callback, which could have closed it.
    operations->OnPositionClicked(true);
    if (!HasWindow())
        return;
    const HWND row = ::GetParent(m_hWnd);
    // The message skips the direct parent and goes to the window above it.
    const HWND view = row ? ::GetParent(row) : nullptr;
    if (view && ::IsWindow(view))
        ::SendMessageW(view, left ? kLeftClicked : kRightClicked, 0, 0);
}

void ZPositionInformationControl::OnMouseMove(UINT flags, CPoint point)
{
    ZBaseHyperlink::OnMouseMove(flags, point);
    ShowDetailsBalloon();
}

void ZPositionInformationControl::ShowDetailsBalloon()
{
    if (!HasWindow())
        return;
    // Created on the first hover, because it needs this control's window as parent.
    if (!balloon) {
        balloon = std::make_unique<TextBalloonW>();
        balloon->Create(m_hWnd);
    }
    // Mouse moves keep coming while the pointer is over the text; a balloon already shown keeps
    // its place.
    if (balloon->IsShown())
        return;
    POINT p{};
    ::GetCursorPos(&p);
    balloon->text = GetDetailsText();
    const RECT keep{p.x - kBalloonKeep, p.y - kBalloonKeep, p.x + kBalloonKeep, p.y + kBalloonKeep};
    balloon->ShowAt(RECT{p.x, p.y, p.x, p.y}, keep, 0, kBalloonDelay);
}

void ZPositionInformationControl::RefreshDetailsBalloon()
{
    // Every change to something BuildDetailsText reads has to come through here, otherwise the
    // next hover shows the old text. A hidden balloon costs nothing until then.
    detailsValid = false;
    if (balloon && balloon->IsShown()) {
        balloon->text = GetDetailsText();
        balloon->ShowNow();
    }
}

const std::wstring& ZPositionInformationControl::GetDetailsText()
{
    if (!detailsValid) {
        detailsText = BuildDetailsText();
        detailsValid = true;
    }
    return detailsText;
}

std::wstring ZPositionInformationControl::BuildDetailsText() const
{
    if (!connected)
        return Text(kNotConnected);
    std::wstring text;
    if (!position.isCombinedPosition) {
        const auto [positionText, otePart] = FormatPositionText();
        text = positionText + otePart;
    } else {
        text = Text(kLinesHeading) + L"\n\n";
        for (const auto& entry : position.contractLines)
            text += FormatDetailLine(entry.second) + L"\n";
    }
    if (position.lineManualFills) {
        // After contract lines the text already ends in a line break, so this one leaves a blank
        // line before the note; after a single position the note just starts the next line. An
        // empty text gets no leading break.
        if (!text.empty())
            text += L"\n";
        text += Text(kManualFillsNote);
    }
    return text;
}

void ZPositionInformationControl::UpdateCaption()
{
    std::wstring caption;
    // The order sets the precedence: a lost connection hides a status message, and a status
    // message hides the position.
    if (!connected) {
        caption = Text(kNotConnected);
    } else if (!statusText.empty()) {
        caption = statusText;
    } else {
        const auto [positionText, otePart] = FormatPositionText();
        caption = positionText + otePart;
    }
    SetCaption(caption);
}

std::pair<std::wstring, std::wstring> ZPositionInformationControl::FormatPositionText() const
{
    // Only state 2 goes on to the figures. States 0, 3 and 4 mean no position, and any other
    // value, 1 for instance, reads as invalid.
    switch (position.state) {
    case 0:
    case 3:
    case 4:
        return {Text(kNoPosition), {}};
    case 2:
        break;
    default:
        return {Text(kInvalidPosition), {}};
    }
    if (position.quantity == 0)
        return {Text(kFlatPosition), {}};
    // The fifth argument is the place of the contract name, empty here and filled by
    // FormatDetailLine, which in turn leaves the first one empty.
    const std::optional<std::wstring> positionText = FormatText(
        kPositionFormat,
        {position.isCombinedPosition ? Text(kCombined) : std::wstring(), SideWord(position.quantity),
         FormatQuantity(position.quantity), position.manualFillsInvolved ? Text(kManualFills) : std::wstring(),
         std::wstring(), FormatAveragePrice(position.averagePrice)});
    std::pair<std::wstring, std::wstring> result{positionText.value_or(Text(kNoValue)), {}};
    if (oteDisplayMode & kOTEDisplayOn) {
        const std::optional<std::wstring> otePart = FormatText(
            kOTEFormat, {FormatOTELabel(IsOptionOrBond()), FormatOTEValue(position.ote, ProfitLoss())});
        // If the OTE part cannot be formatted, the position text is dropped too, so the caller
        // gets two empty strings and not a position lacking its OTE.
        if (otePart)
            result.second = *otePart;
        else
            result.first.clear();
    }
    return result;
}

std::wstring ZPositionInformationControl::FormatOTELabel(bool optionOrBond) const
{
    std::wstring label = Text(optionOrBond ? kOptionOTELabel : kOTELabel);
    if (oteDisplayMode & kOTEPlusProfitLoss)
        label += L"+" + Text(kProfitLossLabel);
    return label;
}

std::wstring ZPositionInformationControl::FormatOTEValue(double ote, double profitLoss) const
{
    // Starts as the marker, which stands if neither flag applies or if one part of the sum is
    // missing. With OTE 12.5 and profit and loss -2.5, value-only gives 12.5 and the sum mode 10;
    // value-only wins when both flags are set.
    double value = kNoValueMarker;
    if (oteDisplayMode & kOTEValueOnly)
        value = ote;
    else if ((oteDisplayMode & kOTEPlusProfitLoss) && !IsNoValue(ote) && !IsNoValue(profitLoss))
        value = ote + profitLoss;
    // A value that is not a number has no text (and is never converted).
    if (!std::isfinite(value))
        return Text(kNoValue);
    if (std::fabs(value) < 0.01)
        return L"0";
    ZFormatter* formatter = shellMgr ? shellMgr->GetFormatter() : nullptr;
    // The marker is a finite number and has passed the test above, so it is caught here before it
    // could be printed as an amount.
    if (IsNoValue(value) || !formatter)
        return Text(kNoValue);
    return formatter->FormatOTE(value);
}

std::wstring ZPositionInformationControl::FormatAveragePrice(double price) const
{
    ZFormatter* formatter = shellMgr ? shellMgr->GetFormatter() : nullptr;
    if (!formatter || IsNoValue(price) || !std::isfinite(price))
        return Text(kNoValue);
    // The scale comes from the last symbol record, which is why OnSymbolInfo rebuilds the texts
    // even for an unchanged symbol.
    return formatter->FormatPrice(price, scaleLow, scaleHigh);
}

std::wstring ZPositionInformationControl::FormatDetailLine(const PositionDetailLine& line) const
{
    std::vector<std::wstring> arguments{std::wstring(),
                                        SideWord(line.quantity),
                                        FormatQuantity(line.quantity),
                                        line.manualFillsInvolved ? Text(kManualFills) : std::wstring(),
                                        std::wstring(line.contractName.GetString()),
                                        FormatAveragePrice(line.averagePrice)};
    std::uint32_t format = kPositionFormat;
    // Format and argument list change together, since FormatText yields nothing when the counts
    // differ. The label follows the position record's option flag here, while the caption asks the
    // datamodule.
    if (oteDisplayMode & kOTEDisplayOn) {
        arguments.push_back(FormatOTELabel(position.isOption));
        arguments.push_back(FormatOTEValue(line.ote, line.profitLoss));
        format = kLineWithOTEFormat;
    }
    return FormatText(format, arguments).value_or(Text(kNoValue));
}

double ZPositionInformationControl::ProfitLoss() const
{
    // Used only when there is exactly one value. None or several count as 0, so the values 5 and 7
    // leave an OTE of 12.5 unchanged in the sum mode.
    return profitLossValues.size() == 1 ? profitLossValues.front() : 0.0;
}

bool ZPositionInformationControl::IsOptionOrBond() const
{
    // Without a datamodule the answer is false and the caption uses the plain OTE label.
    return datamodule && (datamodule->IsOption() || datamodule->IsBond());
}
