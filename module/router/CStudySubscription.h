// The view's one connection to the host's studies: over the providers manager it creates the study-list
// consumer, which subscribes to the host's study list and study settings. The ladder's value-box
// processor and the scale compression it hands to the ladders are added with the ladder.
#pragma once

#include "module/router/CStudyListConsumer.h"

#pragma GCC visibility push(hidden)

class CStudySubscription {
public:
    explicit CStudySubscription(ITRIProvidersManager* manager);
    CStudySubscription(const CStudySubscription&) = delete;
    CStudySubscription& operator=(const CStudySubscription&) = delete;

    // Connects to the host's study providers; false without a manager or when a provider is missing or
    // refuses. Makes no unsubscribe call of its own.
    bool Subscribe();
    // The list consumer of the last Subscribe (null before), for the readers of the studies.
    CStudyListConsumer* GetListConsumer() const { return m_listConsumer; }

private:
    // A new list consumer, kept, subscribed to both providers; null when a step fails (the consumer
    // stays kept with what it was given).
    CStudyListConsumer* CreateListConsumer();

    CComPtr<ITRIProvidersManager> m_manager;
    CComPtr<CStudyListConsumer> m_listConsumer;
};

#pragma GCC visibility pop
