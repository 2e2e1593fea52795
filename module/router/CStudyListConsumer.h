// The control's listener of the host's list of studies. It keeps the host's study-list provider and,
// through its settings part, the study-settings provider; it mirrors the list as one CStudyConsumer per
// study, ordered by GUID, and signals every study it adds or drops.
// A call of its methods from a thread other than the one that created it answers RPC_E_WRONG_THREAD.
#pragma once

#include <map>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "module/router/CStudyConsumer.h"
#include "module/router/CStudySettingsConsumer.h"
#include "ordermodel/SupportUtilities.h"
#include "platform/com/apartment.h"

// The COM objects are the module's own (they count in its lock count).
#pragma GCC visibility push(hidden)

class CStudyListConsumer : public CComObjectRootEx<CComSingleThreadModel>,
                           public IStudyListConsumer,
                           public CStudySettingsConsumer {
public:
    BEGIN_COM_MAP(CStudyListConsumer)
        COM_INTERFACE_ENTRY(IStudyListConsumer)
        COM_INTERFACE_ENTRY(IStudySettingsConsumer)
    END_COM_MAP()

    // IUnknown of both interfaces, answered by the object class (CComObject).
    STDMETHOD(QueryInterface)(REFIID riid, void** object) override = 0;
    STDMETHOD_(ULONG, AddRef)() override = 0;
    STDMETHOD_(ULONG, Release)() override = 0;
    template <typename Q>
    HRESULT QueryInterface(Q** object)
    {
        return QueryInterface(platform::IidOf<Q>(), reinterpret_cast<void**>(object));
    }

    // Unsubscribes from both providers and signals StudyRemoved for every study kept (the last
    // reference is gone).
    void FinalRelease();

    // Drops every study (signalling each), unsubscribes from the provider held so far, keeps the new
    // one, subscribes to it and reads its list. Answers S_OK, also when that first reading fails: the
    // consumer stays subscribed and reads the list again when the provider reports a change.
    STDMETHOD(SetStudyList)(IStudyListProvider* provider) override;
    // Reads the list again: drops the studies no longer listed, then adds the new ones, signalling each.
    // E_UNEXPECTED without a provider or when the provider cannot count or list its studies.
    STDMETHOD(OnStudyListChanged)() override;

    int GetStudyCount() const { return static_cast<int>(m_studies.size()); }
    // The consumer at that position in GUID order, or null outside 0..count-1.
    CComPtr<CStudyConsumer> GetStudyConsumer(int index) const;

    // The provider's commands; 0 without a provider.
    HRESULT InvokeStudyCommand1(const GUID& study);
    void InvokeStudyCommand2(const GUID& study);
    HRESULT InvokeListCommand();

    boost::signals2::signal<void(CStudyConsumer&)> StudyAdded;
    boost::signals2::signal<void(CStudyConsumer&)> StudyRemoved;

    // The most studies a list may hold; a provider that counts more fails the reading.
    static constexpr LONG kMaxStudies = 65536;

private:
    using StudyMap = std::map<GUID, CComPtr<CStudyConsumer>, GuidLessOrder>;

    // Signals StudyRemoved for each study, then drops it.
    void RemoveStudies(const std::vector<GUID>& ids);
    // A consumer subscribed to the provider's study of that id, or null.
    static CComPtr<CStudyConsumer> CreateStudyConsumer(IStudyListProvider* provider, const GUID& id);

    CComPtr<IStudyListProvider> m_listProvider;
    StudyMap m_studies;
    platform::ApartmentGuard apartment_;
};

#pragma GCC visibility pop
