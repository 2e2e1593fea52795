// The shell toward the hub and the control: attaching, the tab settings, the size limits and their
// notice, the bold caption font, the font-size matcher the ladders ask, and the panels' font fitting.
#include <algorithm>
#include <cstdint>

#include "module/hub/IZShellMgr.h"
#include "module/hub/ZFormatter.h"
#include "module/site/DornSiteService.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "resources/library/Fonts.h"
#include "shell/ZShell.h"

namespace {

// The resolution of a window's DC (of the screen without a window).
int ResolutionOf(HWND window)
{
    // A null window is allowed here: GetDC then returns the screen's DC, which is released with
    // the same null handle below.
    const HDC dc = GetDC(window);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc)
        ReleaseDC(window, dc);
    // A zero or negative answer would spoil the font heights derived from it, so 96 stands in. At
    // 96 a 9 point font becomes -MulDiv(9, 96, 72) = -12.
    return dpi > 0 ? dpi : 96;
}

}  // namespace

// Connects the shell, its ladders and its rows to a router and a hub. With either argument null
// nothing changes, so an existing connection survives. studies_ must already exist, because both
// ladders take their aggregator and value box processor from it; the rows and panelA_ may be
// missing.
void ZShell::Attach(IZManager* router, IZShellMgr* hub)
{
    if (!router || !hub)
        return;
    // A different earlier hub is left before hub_ is overwritten, as UnsubscribeFromHub works
    // through that pointer. The two ladders are unsubscribed here because that method covers the
    // shell and the messengers of the two rows, not the ladders.
    if (hub_ && hub_ != hub) {
        hub_->Unsubscribe(&main_);
        hub_->Unsubscribe(&market_);
        UnsubscribeFromHub();
    }
    router_ = router;
    hub_ = hub;

    main_.SetCallbacks(this, this, mainAdapter_.GetCallbacks(), studies_->GetDomAggregator());
    main_.SetMessageSender(hub);
    main_.SetStudyValueBoxProcessor(studies_->GetValueBoxProcessor());
    market_.SetCallbacks(this, this, marketAdapter_.GetCallbacks(), studies_->GetDomAggregator());
    market_.SetMessageSender(hub);
    market_.SetStudyValueBoxProcessor(studies_->GetValueBoxProcessor());
    hub->Subscribe(&main_);
    // The market-window ladder hears the hub only while it is shown.
    if (!market_.IsShown())
        hub->Unsubscribe(&market_);

    // The tab row is initialised and given its data provider before its messenger is subscribed
    // further down.
    if (tabRow_) {
        tabRow_->Init(hub, hub, &tabAdapter_, this, false);
        tabRow_->SetDataProvider(hub);
    }
    hub->Subscribe(this);
    if (positionRow_)
        if (IZMessenger* messenger = positionRow_->GetMessenger())
            hub->Subscribe(messenger);
    if (tabRow_) {
        if (ZFormatter* formatter = hub->GetFormatter())
            tabRow_->SetChangeForDayFormatter(formatter);
        if (IZMessenger* messenger = tabRow_->GetMessenger())
            hub->Subscribe(messenger);
    }
    if (positionRow_)
        positionRow_->SetShellMgr(hub);
    if (panelA_)
        panelA_->SetShellMgr(hub);
    document_.SetSymbolInfo(hub->GetSymbolInfo());
    // Comes last, when router_, hub_ and the document's symbol info already belong to the new
    // connection.
    UpdateEffectiveFastClickMode();
}

// Undoes the subscriptions Attach makes for the shell and for the messengers of the two rows. It
// leaves hub_ set, so the caller decides what the pointer becomes.
void ZShell::UnsubscribeFromHub()
{
    if (!hub_)
        return;
    hub_->Unsubscribe(this);
    if (positionRow_)
        if (IZMessenger* messenger = positionRow_->GetMessenger())
            hub_->Unsubscribe(messenger);
    if (tabRow_)
        if (IZMessenger* messenger = tabRow_->GetMessenger())
            hub_->Unsubscribe(messenger);
}

// Warns about texts too long for a tab before passing the record on unchanged. Without a tab row
// there is neither a warning nor a stored setting.
void ZShell::SetTabsSettings(const ZTabsSettings& tabs)
{
    if (!tabRow_)
        return;
    LogCutTabTexts(L"SetTabsSettings", tabs.symbols);
    tabRow_->SetTabsSettings(tabs);
}

// Writes one warning for each distinct text longer than kLongestCaption and alters none of them.
// It needs both a tab row and the hub's logger, otherwise it does nothing.
void ZShell::LogCutTabTexts(const wchar_t* method, std::span<const std::wstring> texts)
{
    ZLogger* logger = hub_ ? hub_->GetLogger() : nullptr;
    if (!tabRow_ || !logger)
        return;
    // The search covers just the texts before position i. For {A, B, A} with A too long, i = 2
    // finds A at position 0 and skips it, so A is logged once.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::wstring& text = texts[i];
        // A text the record repeats (its proposed symbol is mostly its short symbol) gets one line.
        if (text.size() <= IZTabControlRow::kLongestCaption ||
            std::find(texts.begin(), texts.begin() + i, text) != texts.begin() + i)
            continue;
        const std::wstring line = L"A symbol text of " + std::to_wstring(text.size()) +
                                  L" characters is longer than a tab shows: the tab shows its first " +
                                  std::to_wstring(IZTabControlRow::kLongestCaption);
        logger->Log(enLogPriorityWarning, nullptr, L"ZShell", method, line.c_str());
    }
}

// Without a tab row the caller's record keeps whatever it held.
void ZShell::GetTabsSettings(ZTabsSettings& tabs)
{
    if (tabRow_)
        tabRow_->GetTabsSettings(tabs);
}

// Gives the size limits at the main ladder's smallest font. The fitter supplies both sizes, then
// the minimum is corrected for the ladder, the width and the market window; maxSize stays as the
// fitter gave it.
void ZShell::GetMinMaxSize(SIZE* minSize, SIZE* maxSize, bool withLadder)
{
    if (!minSize || !maxSize)
        return;
    LOGFONTW font = main_.GetFont();
    // A negative lfHeight asks Windows for a character height instead of a cell height; points
    // become pixels through the window's resolution.
    font.lfHeight = -MulDiv(main_.GetMinFontSize(), ResolutionOf(main_.m_hWnd), 72);
    fitter_.GetMinMaxSize(*minSize, *maxSize);
    if (withLadder) {
        // The fitter's minimum already counts a ladder, so that share is taken out before the
        // ladder's own minimum goes in. Otherwise the ladder would count twice.
        minSize->cy -= static_cast<LONG>(fitter_.GetControlHeight(font, eLadderCtrl, false));
        SIZE ladderMin{}, ladderMax{};
        main_.GetMinMaxSize(ladderMin, ladderMax, withLadder);
        minSize->cy += ladderMin.cy;
    }
    minSize->cx = static_cast<LONG>(fitter_.GetMinWidth());
    // A shown market window adds its rows and 2 pixels: 4 rows of 15 pixels add 62.
    if (market_.IsShown())
        minSize->cy += market_.GetRowHeightForFont(font, false) * market_.GetRowCount() + 2;
}

// Copies the size and style of the given font, then replaces the face with the one from the
// settings and the weight with 700, which is bold. The returned reference is the caller's own out.
LOGFONTW& ZShell::GetBoldShellFont(LOGFONTW& out, const LOGFONTW& in)
{
    out = in;
    SetLogFontFaceName(out, settings_.Get().fontFace);
    out.lfWeight = 700;
    return out;
}

// Measures for the present window width. Without a window the rectangle stays zero and the height
// is computed for width 0.
int ZShell::GetMinimumHeight()
{
    RECT window{};
    if (IsWindow())
        GetWindowRect(&window);
    return ComputeMinimumHeight(window.right - window.left);
}

// First finds the font that suits the width, then asks the fitter for the minimum height with that
// font. The market window is added by the same formula as in GetMinMaxSize, so the two must change
// together.
int ZShell::ComputeMinimumHeight(int width)
{
    LOGFONTW font{};
    MakeFontForWidth(font, width);
    SIZE minSize{}, maxSize{};
    fitter_.GetMinMaxSizeForFont(minSize, maxSize, font);
    int height = minSize.cy;
    if (market_.IsShown())
        height += market_.GetRowHeightForFont(font, false) * market_.GetRowCount() + 2;
    return height;
}

void ZShell::NotifyMinMaxSizeChange()
{
    // SendMessageW returns after the parent has handled the message, so the parent has reacted
    // before the site is told.
    if (IsWindow())
        SendMessageW(GetParent(), kMinMaxSizeChangedMessage, 0, 0);
    if (site_)
        site_->OnMinMaxSizeChange();
}

EDialogResult ZShell::ShowMessageBox(ZShell* shell, const std::wstring& title, const std::wstring& message,
                                     EMessageBoxButtons buttons, EMessageBoxIcon icon)
{
    // dlgNone means that no box was shown, so callers must not read it as the user's answer.
    if (!shell || !shell->site_)
        return dlgNone;
    return shell->site_->ShowMessageBox(title, message, buttons, icon);
}

unsigned int ZShell::GetWidthForFont(const LOGFONTW& font, bool remeasure)
{
    // An invalid fitter cannot measure, and 0 tells the caller so.
    return fitter_.IsValid() ? fitter_.GetWidthForFont(font, remeasure) : 0;
}

unsigned int ZShell::FindFontSizeForWidth(unsigned int width)
{
    // While the fitter is invalid the smallest ladder font is returned, which keeps the result a
    // usable size.
    return fitter_.IsValid() ? fitter_.FindFontSizeForWidth(width) : static_cast<unsigned int>(main_.GetMinFontSize());
}

unsigned int ZShell::FindFontSizeForSize(const SIZE& size)
{
    return fitter_.IsValid() ? fitter_.FindFontSizeForSize(size) : static_cast<unsigned int>(main_.GetMinFontSize());
}

// Searches between the ladder's smallest and largest font sizes. A shown market window takes part
// with the row count from the settings and 4 more pixels of height; a hidden one counts as
// nothing.
unsigned int ZShell::FindFontSizeForHeight(unsigned int height)
{
    const unsigned int lo = static_cast<unsigned int>(main_.GetMinFontSize());
    if (!fitter_.IsValid())
        return lo;
    const bool shown = market_.IsShown();
    return FindViewFontSizeForHeight(fitter_, main_.GetFont(), height, lo,
                                     static_cast<unsigned int>(main_.GetMaxFontSize()),
                                     shown ? settings_.Get().marketWindowRows : 0, shown ? 4 : 0, ResolutionOf(m_hWnd));
}

void ZShell::MakeFontForWidth(LOGFONTW& font, int width)
{
    font = main_.GetFont();
    // A negative width must not reach the unsigned parameter: -5 would turn into 4294967291 and
    // ask for a font for an enormous window. It is passed as 0 instead.
    const unsigned int size = fitter_.FindFontSizeForWidth(width > 0 ? static_cast<unsigned int>(width) : 0);
    font.lfHeight = -MulDiv(static_cast<int>(size), ResolutionOf(m_hWnd), 72);
}

// Returns true when a new font was applied. Heights are compared in pixels, so a width change that
// leads to the same height causes no work.
bool ZShell::FitFontToWidth(int width)
{
    if (width <= 0)
        return false;
    LOGFONTW font{};
    MakeFontForWidth(font, width);
    if (font.lfHeight == main_.GetFont().lfHeight)
        return false;
    ApplyFont(font, false);
    return true;
}

// The panels and the position row get the bold variant, the tab row the font as given. The ladders
// are not touched, and just the panels are repainted when invalidate is set.
void ZShell::ApplyFont(const LOGFONTW& font, bool invalidate)
{
    LOGFONTW derived{};
    GetBoldShellFont(derived, font);
    for (IZTrelvoCtrlPanel* panel : {panelA_.get(), panelB_.get()}) {
        if (!panel)
            continue;
        panel->SetFont(derived);
        if (invalidate)
            panel->Invalidate();
    }
    if (tabRow_)
        tabRow_->SetFont(font);
    if (positionRow_)
        positionRow_->SetFont(derived);
}
