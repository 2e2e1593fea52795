// Host study providers for the tests: they record the control's calls and answer what a test sets (a
// study answers its own id, texts and values).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "module/router/TRIProviders.h"
#include "platform/com/com_ptr.h"
#include "tests/module/router/FakeUnknown.h"

namespace routertest {

// The one consumer a host provider keeps subscribed, with the calls in a log.
template <typename Consumer>
struct SubscriberLog {
    // The consumer is kept as a plain pointer without a reference, so a subscription does not keep
    // it alive. A second Subscribe replaces the first subscriber.
    HRESULT Subscribe(Consumer* consumer)
    {
        calls.push_back(L"Subscribe");
        subscriber = consumer;
        return S_OK;
    }
    HRESULT Unsubscribe(Consumer* consumer)
    {
        calls.push_back(L"Unsubscribe");
        // An Unsubscribe from some other consumer is logged but leaves the current subscriber in
        // place.
        if (subscriber == consumer)
            subscriber = nullptr;
        return S_OK;
    }

    Consumer* subscriber = nullptr;
    std::vector<std::wstring> calls;
};

// A study GUID whose first field is n (GUID order is the order of n).
inline GUID StudyId(std::uint32_t n) { return GUID{n, 0, 0, {}}; }

// Unlike SubscriberLog this keeps a list of subscribers, so a test can count them and notice one
// that was added twice.
class FakeStudy : public FakeUnknown<IStudyProvider> {
public:
    STDMETHOD(Subscribe)(IStudyConsumer* consumer) override
    {
        calls.push_back(L"Subscribe");
        // A refused call is already in the log but adds no subscriber, so a test can tell an
        // attempt from a subscription.
        if (FAILED(subscribeResult))
            return subscribeResult;
        subscribers.push_back(consumer);
        return S_OK;
    }
    STDMETHOD(Unsubscribe)(IStudyConsumer* consumer) override
    {
        calls.push_back(L"Unsubscribe");
        // Every entry equal to the consumer goes, so one call also ends a repeated subscription;
        // an unknown consumer changes nothing.
        std::erase(subscribers, consumer);
        return S_OK;
    }
    STDMETHOD(GetStudyId)(GUID* out) override
    {
        *out = id;
        return S_OK;
    }
    // Each call makes a new string, which the caller must free under the usual COM rule for BSTR
    // results.
    STDMETHOD(GetName)(BSTR* out) override
    {
        *out = platform::BstrFromWide(name);
        return S_OK;
    }
    STDMETHOD(GetDescriptions)(BSTR* first, BSTR* second) override
    {
        *first = platform::BstrFromWide(description1);
        *second = platform::BstrFromWide(description2);
        return S_OK;
    }
    STDMETHOD(GetInstanceNumber)(LONG* out) override
    {
        *out = instance;
        return S_OK;
    }
    STDMETHOD(GetValueCount)(LONG* out) override
    {
        // On failure the output is left unwritten. Otherwise the count may disagree with the
        // values: valueCount 5 with two values reports 5, and GetValue then refuses index 2.
        if (FAILED(valueCountResult))
            return valueCountResult;
        *out = valueCount >= 0 ? valueCount : static_cast<LONG>(values.size());
        return S_OK;
    }
    STDMETHOD(GetValue)(LONG index, double* price, BSTR* label, COLORREF* colour) override
    {
        // Valid indexes run from 0 to the number of real values less one, whatever valueCount
        // claims. A refused index leaves all three outputs untouched.
        if (index < 0 || index >= static_cast<LONG>(values.size()))
            return E_INVALIDARG;
        const Value& v = values[static_cast<std::size_t>(index)];
        *price = v.price;
        *label = platform::BstrFromWide(v.label);
        *colour = v.colour;
        return S_OK;
    }

    // One value of the study.
    struct Value {
        double price;
        std::wstring label;
        COLORREF colour;
    };

    HRESULT subscribeResult = S_OK;
    std::vector<IStudyConsumer*> subscribers;
    std::vector<std::wstring> calls;
    GUID id{};
    std::wstring name;
    std::wstring description1;
    std::wstring description2;
    LONG instance = 0;
    std::vector<Value> values;
    // Counted instead of the values when not negative.
    LONG valueCount = -1;
    HRESULT valueCountResult = S_OK;
};

class FakeStudyList : public FakeUnknown<IStudyListProvider>, public SubscriberLog<IStudyListConsumer> {
public:
    // The log's Subscribe sits in a separate base and does not override the interface method of
    // that name, so it has to be forwarded by hand.
    STDMETHOD(Subscribe)(IStudyListConsumer* consumer) override { return SubscriberLog::Subscribe(consumer); }
    STDMETHOD(Unsubscribe)(IStudyListConsumer* consumer) override { return SubscriberLog::Unsubscribe(consumer); }
    // A countOverride of zero or more replaces the size of the list but not the ids, which lets a
    // test report a count that the list does not have.
    STDMETHOD(GetStudyCount)(LONG* count) override
    {
        if (FAILED(countResult))
            return countResult;
        *count = countOverride >= 0 ? countOverride : static_cast<LONG>(listed.size());
        return S_OK;
    }
    STDMETHOD(GetStudyIds)(LONG count, GUID* ids) override
    {
        if (FAILED(idsResult))
            return idsResult;
        // Both limits matter. With two ids listed and a count of 3, the third slot keeps what the
        // caller had there; with a count of 1 only the first id is written.
        for (LONG i = 0; i < count && i < static_cast<LONG>(listed.size()); ++i)
            ids[i] = listed[i];
        return S_OK;
    }
    STDMETHOD(GetStudy)(GUID id, IStudyProvider** study) override
    {
        *study = nullptr;
        // Only the first GUID field is looked up, matching StudyId. The output is already null, so
        // a miss returns no stale pointer.
        auto found = studies.find(id.Data1);
        if (found == studies.end())
            return E_FAIL;
        // CopyTo adds a reference that belongs to the caller; the map keeps its own.
        return found->second.CopyTo(study);
    }
    STDMETHOD(InvokeStudyCommand1)(GUID id) override
    {
        // The command is logged with the study's number, and the 7 returned differs from the 9 of
        // InvokeListCommand, so mixed-up calls show in the answer too.
        calls.push_back(L"Command1 " + std::to_wstring(id.Data1));
        return 7;
    }
    STDMETHOD(InvokeStudyCommand2)(GUID id) override
    {
        calls.push_back(L"Command2 " + std::to_wstring(id.Data1));
        return S_OK;
    }
    STDMETHOD(InvokeListCommand)() override
    {
        calls.push_back(L"ListCommand");
        return 9;
    }

    // Lists the studies in this order and makes a study object for each that has none yet.
    void List(std::vector<std::uint32_t> numbers)
    {
        // Only the ids are cleared. A study that is no longer listed keeps its object, log and
        // settings, and has them again when it is listed later.
        listed.clear();
        for (std::uint32_t n : numbers) {
            listed.push_back(StudyId(n));
            // A number given twice is listed twice but shares one object: {4, 4, 4} gives three
            // ids and one study.
            if (!studies.contains(n)) {
                auto* study = new FakeStudy;
                study->id = StudyId(n);
                studies[n] = CComPtr<IStudyProvider>(study);
            }
        }
    }
    // The cast holds because List stores nothing but FakeStudy objects. A number never listed, or
    // erased since, makes at() throw std::out_of_range.
    FakeStudy& Study(std::uint32_t n) { return static_cast<FakeStudy&>(*studies.at(n)); }

    std::vector<GUID> listed;
    std::map<std::uint32_t, CComPtr<IStudyProvider>> studies;
    LONG countOverride = -1;
    HRESULT countResult = S_OK;
    HRESULT idsResult = S_OK;
};

class FakeStudySettings : public FakeUnknown<IStudySettingsProvider>, public SubscriberLog<IStudySettingsConsumer> {
public:
    STDMETHOD(Subscribe)(IStudySettingsConsumer* consumer) override { return SubscriberLog::Subscribe(consumer); }
    STDMETHOD(Unsubscribe)(IStudySettingsConsumer* consumer) override { return SubscriberLog::Unsubscribe(consumer); }
    // The reserved methods are not written to calls, so a test that compares the log would not
    // notice them.
    STDMETHOD(Reserved5)() override { return E_NOTIMPL; }
    STDMETHOD(Reserved6)() override { return E_NOTIMPL; }
    STDMETHOD(Reserved7)() override { return E_NOTIMPL; }
    STDMETHOD(GetValueBoxMode)(GUID study, LONG* mode) override
    {
        // A failing read leaves the output unwritten. A successful one for a study without a mode
        // answers 0 and, through operator[], also adds that entry to modes.
        if (FAILED(modeResult))
            return modeResult;
        *mode = modes[study.Data1];
        return S_OK;
    }
    STDMETHOD(SetValueBoxMode)(GUID study, LONG mode) override
    {
        modes[study.Data1] = mode;
        return S_OK;
    }

    std::map<std::uint32_t, LONG> modes;
    HRESULT modeResult = S_OK;
};

}  // namespace routertest
