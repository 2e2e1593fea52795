/*
 * Passes each event on to the child controls it concerns and works out which of them have room. A
 * new symbol, account or font choice can alter several widths at once, so symbol and account
 * events end in RecalcLayout, while the field data events go through WithWidthCheck and reach it
 * only when a measured width moved. The flag underlyingShown_ selects which lower field is fed,
 * measured and placed, so it has to be set before SecondField or HideOtherLowerField runs.
 * RecalcLayout works from the rectangle of the last Move, so Create needs a Move after it before
 * the fields can find their places.
 */
#include "popups/ZTabControlRow.h"

#include <algorithm>

#include "resources/library/Fonts.h"

namespace {

constexpr int kFieldGap = 4;
constexpr int kFieldsGap = 8;

// The font with face text 256, as the fields and the underlying price use it.
LOGFONTW WithFieldFace(LOGFONTW font)
{
    // The font came in by value, so the caller's copy keeps its own face.
    SetLogFontFaceName(font, GetTabRowFontFace());
    return font;
}

}  // namespace

ZTabControlRow::ZTabControlRow() = default;

ZTabControlRow::~ZTabControlRow() { Destroy(); }

void ZTabControlRow::Init(IZMessageSender* sender, IZDataProvider* data, IZUpperTabOperations* operations,
                          IZShellSettings* settings, bool subscribe)
{
    strip_.Init(sender, data, operations, settings, subscribe);
}

void ZTabControlRow::SetDataProvider(IZDataProvider* data)
{
    // The two lower fields take the provider here; the strip is handed one in Init.
    volume_.SetDataProvider(data);
    underlying_.SetDataProvider(data);
}

void ZTabControlRow::SetActiveSymbol(const std::wstring& symbol)
{
    strip_.SetActiveTabSymbol(symbol);
    RecalcLayout();
}

void ZTabControlRow::ShowUnderlyingPrice(bool show)
{
    // The flag is set first because the calls below read it. The field that lost the place must be
    // hidden separately: RecalcLayout touches only the field now in use.
    underlyingShown_ = show;
    if (show)
        underlying_.Refresh();
    HideOtherLowerField();
    RecalcLayout();
}

void ZTabControlRow::HideOtherLowerField()
{
    if (underlyingShown_)
        volume_.Show(false);
    else
        underlying_.Show(false);
}

ZStatic& ZTabControlRow::SecondField()
{
    if (underlyingShown_)
        return underlying_;
    return volume_;
}

// ---- IZControl ----

void ZTabControlRow::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    volumeWidth_.reset();
    strip_.Create(id, parentWindow, rect);
    for (ZStatic* field :
         {static_cast<ZStatic*>(&change_), static_cast<ZStatic*>(&volume_), static_cast<ZStatic*>(&underlying_)}) {
        field->SetFontScale(kFieldScale);
        field->Create(kFieldId, parentWindow, rect);
    }
    // Each field is made across the whole row until the first layout; the one not in use stays hidden.
    HideOtherLowerField();
}

void ZTabControlRow::Destroy()
{
    volumeWidth_.reset();
    strip_.Destroy();
    change_.Destroy();
    volume_.Destroy();
    underlying_.Destroy();
}

void ZTabControlRow::SetFont(const LOGFONTW& font)
{
    font_ = font;
    hasFont_ = true;
    volumeWidth_.reset();
    strip_.SetFont(font);
    change_.SetFont(font);
    volume_.SetFont(font);
    underlying_.SetFont(WithFieldFace(font));
}

void ZTabControlRow::SetColors(const ZPanelColors& colors)
{
    strip_.SetColors(colors);
    change_.SetColors(colors);
    volume_.SetColors(colors);
    underlying_.SetColors(colors);
}

void ZTabControlRow::Show(bool show)
{
    // Stored before the layout at the end, which reads it and has the last word: a field shown
    // here is hidden again if the row is too narrow for it.
    shown_ = show;
    strip_.Show(show);
    change_.Show(show);
    volume_.Show(show && !underlyingShown_ && volume_.IsEnabled());
    underlying_.Show(show && underlyingShown_);
    RecalcLayout();
}

void ZTabControlRow::Invalidate()
{
    strip_.Invalidate();
    change_.Invalidate();
    SecondField().Invalidate();
}

SIZE ZTabControlRow::GetPreferredSize(const LOGFONTW* font)
{
    // The width is the strip's alone, since the layout can drop both fields.
    const SIZE strip = strip_.GetPreferredSize(font);
    // The 3 is one pixel above the change, one between the fields and one below. With heights 10
    // and 12 the row needs 25: the change takes 1 to 11, the lower field 12 to 24.
    const int fields = change_.GetPreferredSize(font).cy + SecondField().GetPreferredSize(font).cy + 3;
    return SIZE{strip.cx, std::max<LONG>(strip.cy, fields)};
}

SIZE ZTabControlRow::GetFullSize(const LOGFONTW* font)
{
    const SIZE strip = strip_.GetFullSize(font);
    const SIZE change = change_.GetFullSize(font);
    const SIZE second = SecondField().GetFullSize(font);
    return SIZE{strip.cx + std::max(change.cx, second.cx) + kFieldsGap,
                std::max<LONG>(strip.cy, change.cy + second.cy + 3)};
}

void ZTabControlRow::Move(const RECT& rect)
{
    // Kept so that layouts started by later events can reuse it. Until the first Move it is empty,
    // and a layout then hides both fields.
    rect_ = rect;
    RecalcLayout();
}

void ZTabControlRow::RecalcLayout()
{
    const RECT& r = rect_;
    const int width = r.right - r.left;
    // Null until SetFont has run, so the zeroed font_ is not taken for a real one.
    const LOGFONTW* own = hasFont_ ? &font_ : nullptr;
    const int tw = strip_.GetPreferredSize(own).cx;
    const LOGFONTW fieldFont = WithFieldFace(font_);
    const LOGFONTW* measure = hasFont_ ? &fieldFont : nullptr;
    ZStatic& second = SecondField();
    const SIZE one = change_.GetFullSize(measure);
    const SIZE two = second.GetFullSize(measure);
    const int narrow = std::min(one.cx, two.cx);
    // Not even the narrower field fits beside the strip, so the strip gets the whole row. With a
    // strip of 100 and fields of 60 and 90, that is any width below 60 + 8 + 100 = 168.
    if (width < narrow + kFieldsGap + tw) {
        change_.Show(false);
        second.Show(false);
        strip_.Move(r);
        return;
    }
    // x is where the strip ends and the fields' area begins, relative to the row's left. At width
    // 300 it is 300 - 90 - 8 = 202, and both fields are shown.
    int x = width - std::max(one.cx, two.cx) - kFieldsGap;
    bool narrowed = false;
    // Making room for the wider field would cut into the strip, so only the narrower one stays. At
    // width 180 x would be 82, less than 100, and becomes 180 - 60 - 8 = 112. The test above
    // ensures that this second x is at least tw.
    if (x < tw) {
        x = width - narrow - kFieldsGap;
        narrowed = true;
    }
    // An empty field is hidden, and so is the wider one once the row has been narrowed.
    const bool changeShown = one.cx >= 1 && !(narrowed && one.cx != narrow);
    if (changeShown) {
        change_.Move(RECT{r.left + x + kFieldGap, r.top + 1, r.right - kFieldGap, r.top + 1 + one.cy});
        change_.Show(shown_);
    } else {
        change_.Show(false);
    }
    const bool secondShown = two.cx >= 1 && !(narrowed && two.cx != narrow);
    if (secondShown) {
        second.Move(RECT{r.left + x + kFieldGap, r.bottom - two.cy - 1, r.right - kFieldGap, r.bottom - 1});
        second.Show(shown_);
    } else {
        second.Show(false);
        // With both fields hidden there is nothing to leave room for. This happens when one field
        // is empty and the other was too wide.
        if (!changeShown)
            x = width;
    }
    strip_.Move(RECT{r.left, r.top, r.left + x, r.bottom});
}

// ---- Events ----

int ZTabControlRow::WidthOf(ZStatic& field)
{
    const auto measure = [&] { return field.GetPreferredSize(hasFont_ ? &font_ : nullptr).cx; };
    if (&field != &volume_)
        return measure();
    const std::wstring& text = volume_.GetText();
    const bool enabled = volume_.IsEnabled();
    // The text and the enabled flag are the key: after a change that alters neither, the second
    // call in WithWidthCheck returns the stored width.
    if (!volumeWidth_ || volumeWidth_->text != text || volumeWidth_->enabled != enabled)
        volumeWidth_ = MeasuredWidth{text, enabled, measure()};
    return volumeWidth_->width;
}

template <typename Change>
void ZTabControlRow::WithWidthCheck(ZStatic& field, bool growOnly, Change change)
{
    const int before = WidthOf(field);
    change();
    const int after = WidthOf(field);
    // With growOnly a shrinking field keeps its place, so the strip does not shift: going from 60
    // to 65 lays out, going back to 60 does not. The comparison is with the width just before the
    // change, not with the one last laid out.
    if (growOnly ? after > before : after != before)
        RecalcLayout();
}

void ZTabControlRow::OnThermometerData(const std::wstring& symbol, double open, double high, double low, double close,
                                       bool enabled)
{
    strip_.OnThermometerData(symbol, open, high, low, close, enabled);
}

void ZTabControlRow::OnSymbolInfo(const ZSymbolInfo& info)
{
    strip_.OnSymbolInfo(info);
    change_.OnSymbolInfo(info);
    // Only the field in use hears of the symbol; ShowUnderlyingPrice refreshes the other one when
    // it is switched to.
    if (underlyingShown_)
        underlying_.OnSymbolChanged(info);
    else
        volume_.OnSymbolInfo(info);
    HideOtherLowerField();
    RecalcLayout();
}

void ZTabControlRow::OnAccountChanged(int accountId)
{
    strip_.OnAccountChanged(accountId);
    RecalcLayout();
}

void ZTabControlRow::OnReferenceSymbolInfo(const ZSymbolInfo& info)
{
    strip_.OnReferenceSymbolInfo(info);
    RecalcLayout();
}

void ZTabControlRow::OnChangeForDay(double change)
{
    WithWidthCheck(change_, true, [&] { change_.OnChangeForDay(change); });
}

void ZTabControlRow::OnDomData(const ZDOMDataEx& depth)
{
    if (!underlyingShown_)
        WithWidthCheck(volume_, false, [&] { volume_.OnDomData(depth); });
}

void ZTabControlRow::OnVolumeData(const ZVolumeMap& volumes, bool replaceAll, bool updateTotal)
{
    // Volume events that leave the total alone are dropped before the field is measured.
    if (!underlyingShown_ && updateTotal)
        WithWidthCheck(volume_, false, [&] { volume_.OnVolumeData(volumes, replaceAll, updateTotal); });
}

void ZTabControlRow::OnOptionProvidersChanged(int flags)
{
    // flags is a bit set; other bits may be set beside the values bit.
    if (underlyingShown_ && (flags & Z_OPTION_PROVIDER_VALUES))
        WithWidthCheck(underlying_, false, [&] { underlying_.OnOptionProvidersChanged(flags); });
}
