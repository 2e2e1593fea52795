// The settings part of the control's study-list listener: it keeps the host's study-settings provider,
// relays its notifications as SettingsChanged, and reads and writes a study's value-box mode.
#pragma once

#include <boost/signals2/signal.hpp>

#include "module/router/TRIProviders.h"
#include "platform/com/apartment.h"
#include "platform/com/com_ptr.h"

class CStudySettingsConsumer : public IStudySettingsConsumer {
public:
    // Unsubscribes from the provider held so far, keeps the new one and subscribes to it.
    STDMETHOD(SetStudySettings)(IStudySettingsProvider* provider) override;
    STDMETHOD(OnStudySettingsChanged)(GUID study) override;

    // The mode the provider gives (0 without a provider or when it fails).
    int GetValueBoxMode(const GUID& study) const;
    void SetValueBoxMode(const GUID& study, int mode);

    boost::signals2::signal<void(const GUID&, CStudySettingsConsumer&)> SettingsChanged;

protected:
    ~CStudySettingsConsumer() = default;
    // Unsubscribes from the provider and lets it go.
    void ReleaseSettingsProvider();

private:
    CComPtr<IStudySettingsProvider> m_settingsProvider;
    platform::ApartmentGuard apartment_;
};
