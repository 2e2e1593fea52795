/*
 * Sets up the study connection in two stages: CreateListConsumer makes the consumer and gives it
 * both providers, and only after that succeeds does Subscribe build a processor over it.
 */
#include "grid/CStudySubscription.h"

CStudySubscription::CStudySubscription(ITRIProvidersManager* manager) : m_manager(manager) {}

bool CStudySubscription::Subscribe()
{
    if (!m_manager)
        return false;
    CStudyListConsumer* studies = CreateListConsumer();
    if (!studies)
        return false;
    m_processor = std::make_unique<CStudyValueBoxProcessor>(studies, &m_scaleCompression);
    return true;
}

CStudyListConsumer* CStudySubscription::CreateListConsumer()
{
    CComObject<CStudyListConsumer>* created = nullptr;
    if (FAILED(CComObject<CStudyListConsumer>::CreateInstance(&created)))
        return nullptr;
    // The assignment takes the first reference, since CreateInstance hands the object over with a
    // count of zero; the raw pointer returned at the end stays valid through this member.
    m_listConsumer = created;

    CComPtr<IStudyListProvider> list;
    if (FAILED(m_manager->GetStudyListProvider(&list)) || FAILED(m_listConsumer->SetStudyList(list)))
        return nullptr;
    CComPtr<IStudySettingsProvider> settings;
    if (FAILED(m_manager->GetStudySettingsProvider(&settings)) || FAILED(m_listConsumer->SetStudySettings(settings)))
        return nullptr;
    return m_listConsumer;
}
