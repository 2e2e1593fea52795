/*
 * Keeps m_studies in step with the host's list by comparing sorted ids. OnStudyListChanged drops
 * what is no longer listed before it adds what is new; SetStudyList empties the map, changes the
 * provider and runs the same reading. CreateStudyConsumer hands back a consumer only once it is
 * subscribed. Listeners may call back during the signals, so the loops that signal run over
 * copies.
 */
#include "module/router/CStudyListConsumer.h"

#include <algorithm>
#include <new>

void CStudyListConsumer::FinalRelease()
{
    if (m_listProvider)
        m_listProvider->Unsubscribe(this);
    // A copy, so a listener that changes m_studies while it is told cannot upset the loop.
    std::vector<CComPtr<CStudyConsumer>> kept;
    for (const auto& [id, consumer] : m_studies)
        kept.push_back(consumer);
    for (const auto& consumer : kept)
        StudyRemoved(*consumer);
    ReleaseSettingsProvider();
    StudyAdded.disconnect_all_slots();
    StudyRemoved.disconnect_all_slots();
    m_studies.clear();
    m_listProvider = nullptr;
}

STDMETHODIMP CStudyListConsumer::SetStudyList(IStudyListProvider* provider)
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    std::vector<GUID> all;
    for (const auto& entry : m_studies)
        all.push_back(entry.first);
    RemoveStudies(all);

    if (m_listProvider)
        m_listProvider->Unsubscribe(this);
    m_listProvider = provider;
    if (!provider)
        return S_OK;
    provider->Subscribe(this);
    // The consumer stays subscribed whatever this first reading gives: the studies the provider lists
    // later still show.
    OnStudyListChanged();
    return S_OK;
}

STDMETHODIMP CStudyListConsumer::OnStudyListChanged()
{
    if (const HRESULT wrongThread = apartment_.Check(); FAILED(wrongThread))
        return wrongThread;
    if (!m_listProvider)
        return E_UNEXPECTED;
    // The provider is held for the whole reading: a listener may replace it meanwhile.
    CComPtr<IStudyListProvider> provider = m_listProvider;
    LONG count = 0;
    // A negative count passes this check and becomes a size of 0 below, so a count of -1 reads as
    // an empty list.
    if (FAILED(provider->GetStudyCount(&count)) || count > kMaxStudies)
        return E_UNEXPECTED;
    std::vector<GUID> ids;
    try {
        ids.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (FAILED(provider->GetStudyIds(static_cast<LONG>(ids.size()), ids.data())))
        return E_UNEXPECTED;
    // binary_search needs this order, and it puts duplicate ids side by side for the check on
    // added.back().
    std::sort(ids.begin(), ids.end(), GuidLess);

    std::vector<GUID> removed;
    for (const auto& entry : m_studies)
        if (!std::binary_search(ids.begin(), ids.end(), entry.first, GuidLess))
            removed.push_back(entry.first);
    RemoveStudies(removed);

    std::vector<GUID> added;
    // With ids A, A, B and B already kept, the first A is added, the second equals added.back()
    // and B is found in the map, which leaves only A.
    for (const GUID& id : ids)
        if (!m_studies.contains(id) && (added.empty() || !(added.back() == id)))
            added.push_back(id);
    for (const GUID& id : added) {
        CComPtr<CStudyConsumer> consumer = CreateStudyConsumer(provider, id);
        // A study skipped here stays out of the map, so the next reading tries it again.
        if (!consumer)
            continue;
        // Entered before the signal, so a listener finds the study through GetStudyConsumer.
        m_studies[id] = consumer;
        StudyAdded(*consumer);
    }
    return S_OK;
}

CComPtr<CStudyConsumer> CStudyListConsumer::GetStudyConsumer(int index) const
{
    if (index < 0 || index >= GetStudyCount())
        return nullptr;
    return std::next(m_studies.begin(), index)->second;
}

HRESULT CStudyListConsumer::InvokeStudyCommand1(const GUID& study)
{
    return m_listProvider ? m_listProvider->InvokeStudyCommand1(study) : S_OK;
}

void CStudyListConsumer::InvokeStudyCommand2(const GUID& study)
{
    if (m_listProvider)
        m_listProvider->InvokeStudyCommand2(study);
}

HRESULT CStudyListConsumer::InvokeListCommand() { return m_listProvider ? m_listProvider->InvokeListCommand() : S_OK; }

void CStudyListConsumer::RemoveStudies(const std::vector<GUID>& ids)
{
    for (const GUID& id : ids) {
        auto found = m_studies.find(id);
        if (found == m_studies.end())
            continue;
        // This reference keeps the consumer alive through the signal even if a listener drops the
        // study; the erase goes by id because found may be stale by then.
        CComPtr<CStudyConsumer> consumer = found->second;
        StudyRemoved(*consumer);
        m_studies.erase(id);
    }
}

CComPtr<CStudyConsumer> CStudyListConsumer::CreateStudyConsumer(IStudyListProvider* provider, const GUID& id)
{
    CComObject<CStudyConsumer>* created = nullptr;
    if (FAILED(CComObject<CStudyConsumer>::CreateInstance(&created)))
        return nullptr;
    CComPtr<CStudyConsumer> consumer(created);
    CComPtr<IStudyProvider> study;
    if (FAILED(provider->GetStudy(id, &study)) || !study)
        return nullptr;
    if (FAILED(consumer->SetStudy(study)))
        return nullptr;
    return consumer;
}
