/*
 * Turns the notifications of one host study into the signal ValuesChanged. SetStudy moves the
 * subscription from the old study to the new one, and FinalRelease ends it.
 */
#include "module/router/CStudyConsumer.h"

void CStudyConsumer::FinalRelease()
{
    if (m_study)
        m_study->Unsubscribe(this);
    ValuesChanged.disconnect_all_slots();
    m_study = nullptr;
}

STDMETHODIMP CStudyConsumer::SetStudy(IStudyProvider* study)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    if (m_study)
        m_study->Unsubscribe(this);
    // Set before Subscribe, so a listener told from within that call already gets the new study
    // from GetStudy.
    m_study = study;
    if (!study)
        return S_OK;
    const HRESULT hr = study->Subscribe(this);
    if (FAILED(hr))
        m_study = nullptr;
    return FAILED(hr) ? hr : S_OK;
}

STDMETHODIMP CStudyConsumer::OnStudyChanged()
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    ValuesChanged(*this);
    return S_OK;
}

STDMETHODIMP CStudyConsumer::OnStudyValuesChanged()
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    ValuesChanged(*this);
    return S_OK;
}
