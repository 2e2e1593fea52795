/*
 * Shows a total that arrives in a volume map or is pulled from the provider by Refresh; both ways
 * end in ShowVolume, which blanks values below 1.
 */
#include "popups/CTotalVolumeField.h"

#include <string>

#include "module/hub/IZDataProvider.h"

void CTotalVolumeField::Refresh()
{
    if (data_)
        ShowVolume(data_->GetVolumeMap().totalVolume);
}

void CTotalVolumeField::ShowVolume(int volume) { SetText(volume >= 1 ? std::to_wstring(volume) : std::wstring()); }

void CTotalVolumeField::OnVolumeData(const ZVolumeMap& volumes, bool, bool updateTotal)
{
    // Without updateTotal the number shown stays, whatever total the map carries.
    if (updateTotal)
        ShowVolume(volumes.totalVolume);
}

SIZE CTotalVolumeField::GetPreferredSize(const LOGFONTW* font)
{
    if (!enabled_)
        return SIZE{0, 0};
    SetSizeText(text.empty() ? L"0" : text);
    return ZStatic::GetPreferredSize(font);
}
