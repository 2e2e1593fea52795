// The control's listener of one host study: it keeps the host's study object, subscribes to it and
// relays both of the study's notifications as the signal ValuesChanged. The ladder reads the study's
// values through GetStudy.
// A call of its methods from a thread other than the one that created it answers RPC_E_WRONG_THREAD.
#pragma once

#include <boost/signals2/signal.hpp>

#include "module/router/TRIProviders.h"
#include "platform/com/apartment.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"

// The COM objects are the module's own (they count in its lock count).
#pragma GCC visibility push(hidden)

class CStudyConsumer : public CComObjectRootEx<CComSingleThreadModel>, public IStudyConsumer {
public:
    BEGIN_COM_MAP(CStudyConsumer)
        COM_INTERFACE_ENTRY(IStudyConsumer)
    END_COM_MAP()

    // Unsubscribes from the study when it has one (the last reference is gone).
    void FinalRelease();

    // Unsubscribes from the study held so far, keeps the new one and subscribes to it. A study that
    // refuses the subscription is not kept, and its failure is the answer.
    STDMETHOD(SetStudy)(IStudyProvider* study) override;
    STDMETHOD(OnStudyChanged)() override;
    STDMETHOD(OnStudyValuesChanged)() override;

    // A new counted reference to the study, or null.
    CComPtr<IStudyProvider> GetStudy() const { return m_study; }

    boost::signals2::signal<void(CStudyConsumer&)> ValuesChanged;

private:
    CComPtr<IStudyProvider> m_study;
    platform::ApartmentGuard apartment_;
};

#pragma GCC visibility pop
