/*
 * Passes study settings between the host's provider and the control: changes come in through
 * OnStudySettingsChanged and leave as SettingsChanged, while the value-box mode is read from and
 * written to the provider on each call, with no copy kept here.
 */
#include "module/router/CStudySettingsConsumer.h"

STDMETHODIMP CStudySettingsConsumer::SetStudySettings(IStudySettingsProvider* provider)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    if (m_settingsProvider)
        m_settingsProvider->Unsubscribe(this);
    m_settingsProvider = provider;
    if (provider)
        provider->Subscribe(this);
    return S_OK;
}

STDMETHODIMP CStudySettingsConsumer::OnStudySettingsChanged(GUID study)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    SettingsChanged(study, *this);
    return S_OK;
}

int CStudySettingsConsumer::GetValueBoxMode(const GUID& study) const
{
    LONG mode = 0;
    if (!m_settingsProvider || FAILED(m_settingsProvider->GetValueBoxMode(study, &mode)))
        return 0;
    return mode;
}

void CStudySettingsConsumer::SetValueBoxMode(const GUID& study, int mode)
{
    if (m_settingsProvider)
        m_settingsProvider->SetValueBoxMode(study, mode);
}

// CStudyListConsumer calls this from its FinalRelease; afterwards GetValueBoxMode answers 0 and
// SetValueBoxMode does nothing.
void CStudySettingsConsumer::ReleaseSettingsProvider()
{
    if (m_settingsProvider)
        m_settingsProvider->Unsubscribe(this);
    SettingsChanged.disconnect_all_slots();
    m_settingsProvider = nullptr;
}
