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
    if (m_study)
        m_study->Unsubscribe(this);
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
    ValuesChanged(*this);
    return S_OK;
}

STDMETHODIMP CStudyConsumer::OnStudyValuesChanged()
{
    ValuesChanged(*this);
    return S_OK;
}
