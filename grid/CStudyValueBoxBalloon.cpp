/*
 * Turns a row's study values into text and shows it in a balloon whose window is created on the
 * first Show and reused afterwards. Show and SetValues both replace the whole text through
 * FormatText, which asks the grid's hub for the formatter and the price scale on each call. Only
 * Show creates the window and gives the anchor, so SetValues is meant for a box that is already
 * up.
 */
#include "grid/CStudyValueBoxBalloon.h"

#include "grid/IZCellGrid.h"
#include "module/hub/IZShellMgr.h"
#include "module/hub/ZFormatter.h"
#include "platform/window/desktop.h"
#include "tools/TextBalloon.h"

namespace {

// The width and precision the box writes values with.
constexpr int kValueWidth = 10;
constexpr int kValuePrecision = 2;

}  // namespace

CStudyValueBoxBalloon::CStudyValueBoxBalloon(HWND owner, const IZCellGrid& formatterSource)
    : owner_(owner), balloon_(std::make_unique<TextBalloonW>()), formatterSource_(formatterSource)
{
}

CStudyValueBoxBalloon::~CStudyValueBoxBalloon()
{
    Hide();
    balloon_->text.clear();
    balloon_->DestroyWindow();
}

bool CStudyValueBoxBalloon::IsShown() const { return balloon_->IsShown(); }

void CStudyValueBoxBalloon::Show(POINT point, const StudyValues& values)
{
    // A failed creation leaves the old text in place, and the next Show tries again.
    if (!balloon_->GetSafeHwnd() && !balloon_->Create(owner_))
        return;
    balloon_->text = FormatText(values);
    // Kept while the cursor is anywhere on the screens: the ladder hides the box itself.
    const RECT anchor{point.x, point.y, point.x, point.y};
    // The origin of the virtual screen is negative when a monitor stands left of or above the
    // primary one, so the far edges are origin plus size: left -1920 with width 3840 gives right
    // 1920.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT screens{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    balloon_->ShowAt(anchor, screens, 0, 0);
}

void CStudyValueBoxBalloon::Hide()
{
    if (balloon_->IsShown())
        balloon_->Hide();
}

void CStudyValueBoxBalloon::SetValues(const StudyValues& values)
{
    balloon_->text = FormatText(values);
    balloon_->ShowNow();
}

const std::wstring& CStudyValueBoxBalloon::GetText() const { return balloon_->text; }

std::wstring CStudyValueBoxBalloon::FormatText(const StudyValues& values) const
{
    IZShellMgr* hub = formatterSource_.GetHub();
    ZFormatter* formatter = hub ? hub->GetFormatter() : nullptr;
    const std::uint8_t scale = hub ? hub->GetSymbolInfo().scaleLow : 0;
    std::wstring text;
    for (const StudyValue& value : values) {
        if (!text.empty())
            text += L"\n";
        text += value.label;
        // Instance 0 means no number: label "A" with instance 2 starts the line as "A#2=", with
        // instance 0 as "A=".
        if (value.instanceNumber != 0)
            text += L"#" + std::to_wstring(value.instanceNumber);
        text += L"=";
        if (formatter)
            text += formatter->FormatFloatingValue(value.price, scale, kValueWidth, kValuePrecision);
        if (!value.description1.empty() || !value.description2.empty()) {
            text += L"\n" + value.description1;
            // The comma is written only between two descriptions, so a lone second one starts its
            // line directly.
            if (!value.description2.empty())
                text += (value.description1.empty() ? L"" : L", ") + value.description2;
        }
    }
    return text;
}
