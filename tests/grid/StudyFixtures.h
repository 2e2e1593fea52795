// The host's studies as the ladder's tests give them: a study consumer over fake study settings and a
// fake list of studies, whose values a test sets before it publishes the list to the consumer.
#pragma once

#include "module/router/CStudyListConsumer.h"
#include "tests/module/router/StudyFakes.h"

// Module-local, as the consumer it holds.
#pragma GCC visibility push(hidden)

namespace gridtest {

struct FakeStudies {
    FakeStudies()
    {
        CComObject<CStudyListConsumer>* created = nullptr;
        CComObject<CStudyListConsumer>::CreateInstance(&created);
        consumer = created;
        consumer->SetStudySettings(settings);
    }
    // The list, as the test has filled it, becomes the consumer's.
    void Publish() { consumer->SetStudyList(list); }

    CComPtr<routertest::FakeStudySettings> settings = new routertest::FakeStudySettings;
    CComPtr<routertest::FakeStudyList> list = new routertest::FakeStudyList;
    CComPtr<CStudyListConsumer> consumer;
};

}  // namespace gridtest

#pragma GCC visibility pop
