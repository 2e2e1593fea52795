// The view's one connection to the host's studies: over the providers manager it creates the study-list
// consumer, which subscribes to the host's study list and study settings, and the value-box processor
// over it. It holds the scale compression that the shell hands to both ladders and that the processor
// rounds the study values with.
#pragma once

#include <memory>

#include "grid/CStudyValueBoxProcessor.h"
#include "grid/ScaleCompression.h"
#include "module/router/CStudyListConsumer.h"

#pragma GCC visibility push(hidden)

class CStudySubscription {
public:
    explicit CStudySubscription(ITRIProvidersManager* manager);
    // The scale compression goes first, then the processor, then the list consumer and the manager; no
    // unsubscribe call of its own.
    ~CStudySubscription() = default;
    CStudySubscription(const CStudySubscription&) = delete;
    CStudySubscription& operator=(const CStudySubscription&) = delete;

    // Connects to the host's study providers and makes a new processor over them (replacing the one
    // before); false without a manager or when a provider is missing or refuses, the processor then
    // kept as it was.
    bool Subscribe();
    // The list consumer of the last Subscribe (null before), for the readers of the studies.
    CStudyListConsumer* GetListConsumer() const { return m_listConsumer; }
    // Null until a Subscribe succeeds.
    CStudyValueBoxProcessor* GetValueBoxProcessor() const { return m_processor.get(); }
    // The scale compression the two ladders share.
    ScaleCompression* GetDomAggregator() { return &m_scaleCompression; }

private:
    // A new list consumer, kept, subscribed to both providers; null when a step fails (the consumer
    // stays kept with what it was given).
    CStudyListConsumer* CreateListConsumer();

    // Destroyed in the reverse order.
    CComPtr<ITRIProvidersManager> m_manager;
    CComPtr<CStudyListConsumer> m_listConsumer;
    std::unique_ptr<CStudyValueBoxProcessor> m_processor;
    ScaleCompression m_scaleCompression;
};

#pragma GCC visibility pop
