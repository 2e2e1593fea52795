/*
 * Offers a fixed table of greeks in a combo box and reports the chosen one through a callback.
 * Each combo item carries its index into Items() as item data, and lookups go through that index,
 * not the item's position. selected_ remembers the last known table index, so Fill can restore the
 * choice after emptying the list. The window must exist before a selection can be read or set.
 */
#include "grid/CGreekSelectionCombo.h"

#include <utility>

#include "platform/window/window_dc.h"

namespace {

constexpr const wchar_t* kEmptySample = L"Gamma";

}  // namespace

const std::vector<CGreekSelectionCombo::Item>& CGreekSelectionCombo::Items()
{
    static const std::vector<Item> items = {
        {L"Delta", eGreekTypeDelta}, {L"Gamma", eGreekTypeGamma}, {L"Theta", eGreekTypeTheta},
        {L"Vega", eGreekTypeVega},   {L"Rho", eGreekTypeRho},     {L"IV", eGreekTypeIV},
    };
    return items;
}

CGreekSelectionCombo::CGreekSelectionCombo(SelectionCallback callback) : callback_(std::move(callback)) {}

void CGreekSelectionCombo::Create(UINT id, HWND parentWindow, const RECT& rect)
{
    ZComboGradient::Create(id, parentWindow, rect);
    if (m_hWnd)
        Fill();
}

void CGreekSelectionCombo::Fill()
{
    SendMessage(CB_RESETCONTENT);
    const std::vector<Item>& items = Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto item = SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].text));
        // The position comes from CB_ADDSTRING because it need not equal i: were the list sorted,
        // Vega, table index 3, would end up at position 5.
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(i));
        if (static_cast<int>(i) == selected_)
            SendMessage(CB_SETCURSEL, static_cast<WPARAM>(item));
    }
    Invalidate();
    Enable(!items.empty());
}

SIZE CGreekSelectionCombo::GetPreferredSize(const LOGFONTW* font)
{
    SIZE size = ZComboGradient::GetPreferredSize(font);
    // With items present the base size is enough. An empty or not yet created combo adds the
    // extent of the sample word instead.
    if (m_hWnd && SendMessage(CB_GETCOUNT) > 0)
        return size;
    const HDC dc = m_hWnd ? ::GetDC(m_hWnd) : ::GetDC(nullptr);
    HFONT measuring = nullptr;
    HGDIOBJ previous = nullptr;
    if (font) {
        // The scaled font is measured, not the one passed in, so the sample matches the control's
        // font scale.
        const LOGFONTW scaled = GetFontScale().Apply(*font, m_hWnd);
        measuring = CreateFontIndirectW(&scaled);
        previous = SelectObject(dc, measuring);
    }
    SIZE sample{};
    GetTextExtentPoint32W(dc, kEmptySample, static_cast<int>(std::char_traits<wchar_t>::length(kEmptySample)), &sample);
    if (measuring) {
        // The old font goes back before the temporary one is deleted, since a selected font must
        // not be deleted.
        SelectObject(dc, previous);
        DeleteObject(measuring);
    }
    ::ReleaseDC(m_hWnd, dc);
    size.cx += sample.cx;
    size.cy += sample.cy;
    return size;
}

int CGreekSelectionCombo::TableIndexOf(int item) const
{
    const auto data = ::SendMessageW(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(item), 0);
    // CB_ERR is -1, so a failed query gives -1 here, as does an index beyond the table.
    return data >= 0 && data < static_cast<LRESULT>(Items().size()) ? static_cast<int>(data) : -1;
}

bool CGreekSelectionCombo::GetSelectedGreekType(int& type)
{
    // Set first, so the caller gets a defined value on every failing path.
    type = eGreekTypeUndefined;
    if (!m_hWnd)
        return false;
    const auto item = static_cast<int>(SendMessage(CB_GETCURSEL));
    const int index = item == CB_ERR ? -1 : TableIndexOf(item);
    if (index < 0)
        return false;
    // Reading also updates the remembered choice, so a later Fill selects what the user picked.
    selected_ = index;
    type = Items()[static_cast<std::size_t>(index)].type;
    return true;
}

void CGreekSelectionCombo::SelectGreekType(EGreekType type)
{
    int current = eGreekTypeUndefined;
    // Nothing is done if the type is already selected. Otherwise CB_SETCURSEL sends no selection
    // notification, so choosing from code does not run the callback. A type not in the list leaves
    // the selection as it was.
    if (!m_hWnd || (GetSelectedGreekType(current) && current == type))
        return;
    const auto count = static_cast<int>(SendMessage(CB_GETCOUNT));
    for (int item = 0; item < count; ++item) {
        const int index = TableIndexOf(item);
        if (index >= 0 && Items()[static_cast<std::size_t>(index)].type == type) {
            SendMessage(CB_SETCURSEL, static_cast<WPARAM>(item));
            selected_ = index;
            return;
        }
    }
}

LRESULT CGreekSelectionCombo::OnSelectionEnd(WORD, WORD, HWND, BOOL& handled)
{
    // The combo is hidden while the callback runs and shown again after it. The callback must
    // therefore not destroy this object, which is still used afterwards.
    Show(false);
    int type = eGreekTypeUndefined;
    if (GetSelectedGreekType(type) && callback_)
        callback_(static_cast<EGreekType>(type));
    Show(true);
    // Leaves the notification unhandled, so that further handlers can still receive it.
    handled = FALSE;
    return 0;
}
