/*
 * Builds its caption as layout markup: the getter's text, or the fallback when it is empty or
 * there is no getter, is escaped and wrapped in a cell carrying the font scale. A new scale
 * therefore has to rebuild the whole caption.
 */
#include "panel/COptionModelButton.h"

#include "controls/ButtonDrawState.h"
#include "controls/ZLayout.h"

COptionModelButton::COptionModelButton(ClickCallback click, AbbreviationGetter abbreviation)
    : ZButton(false, false), click(std::move(click)), abbreviation(std::move(abbreviation))
{
    hidden = true;
    UpdateCaption();
}

void COptionModelButton::SetFontScale(const FontScale& scale)
{
    fontScale = scale;
    UpdateCaption();
}

void COptionModelButton::UpdateCaption()
{
    std::wstring text = abbreviation ? abbreviation() : std::wstring();
    SetText(text.empty() ? L"Dummy" : text);
}

void COptionModelButton::SetText(const std::wstring& text)
{
    ZButton::SetText(L"<layout><row><cell " + ZLayout::FormatFontScaleAttributes(fontScale) + L">" +
                     ZLayout::EscapeMarkupText(text) + L"</cell></row></layout>");
}

LRESULT COptionModelButton::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // Copied because the callback may destroy this object; IsWindow then tests the copy first, and
    // m_hWnd is read only if that window still exists.
    const HWND window = m_hWnd;
    if ((GetDrawState() & eBtnStatePressed) && click)
        click(window);
    // The host may have closed what holds the button meanwhile.
    bHandled = ::IsWindow(window) && m_hWnd == window ? FALSE : TRUE;
    return 0;
}
