// Fuzzes the host's enablements text through CreateOrderOptionsEnablements.
//
// Input: bytes read as Latin-1 characters, so byte 0xAD is the leg separator. With a newline, the
// part before the first one is the instrument and the rest is the text; without one, the whole input
// is the text and the instrument carries the same number of (empty) legs.
//
// Each leg's text is also read by a reference reader built on the C library's wcstol, clamped to 32
// bits, and the object's answers must match it: accepted or refused, the general flags and every
// section. A spread must answer every query as the conjunction of its legs, and clones and SetAll
// must behave alike for every input.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "ordermodel/CreateOrderOptionsEnablements.h"
#include "ordermodel/SynthSpreadOrderOptionsEnablements.h"
#include "tests/ordermodel/EnablementsSnapshot.h"

namespace {

using vexa::test::EnablementsSnapshot;
using vexa::test::TakeSnapshot;

using fuzzsupport::Check;

std::vector<std::wstring> Split(const std::wstring& s)
{
    std::vector<std::wstring> pieces(1);
    for (wchar_t ch : s) {
        if (ch == kSpreadLegSeparator)
            pieces.emplace_back();
        else
            pieces.back() += ch;
    }
    return pieces;
}

// The grammar once more, over wcstol: the reader under test must agree with it.
std::optional<EnablementsSnapshot> ReferenceRead(const std::wstring& text)
{
    const wchar_t* p = text.c_str();
    const wchar_t* const end = p + text.size();
    wchar_t delimiter = 0;
    const auto field = [&]() -> std::int32_t {
        wchar_t* after = nullptr;
        const long value = std::wcstol(p, &after, 16);
        p = after;
        delimiter = p < end ? *p++ : 0;
        return static_cast<std::int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
    };
    EnablementsSnapshot s;
    s.generalFlags = field() & 0xFF;
    while (delimiter == L';') {
        const std::int32_t number = field();
        std::map<unsigned int, unsigned int> durations;
        while (delimiter == L',') {
            const unsigned int d = field() & 0xFF;
            const unsigned int e = delimiter == L'.' ? field() & 0xFF : 0;
            for (unsigned int bit : vexa::test::kAllDurations)
                if (d & bit)
                    durations[bit] |= e;
        }
        if (number >= 1 && number <= OTE_SECTION_COUNT)
            s.sections[number - 1] = durations;
    }
    if (p != end)
        return std::nullopt;
    return s;
}

// Every leg must agree for the spread to allow something.
void CheckSpreadAgainstLegs(const IOrderOptionsEnablements& spread, const std::vector<OrderOptionsEnablements>& legs)
{
    const auto all = [&](auto query) {
        for (const auto& leg : legs)
            if (!query(leg))
                return false;
        return true;
    };
    Check(spread.IsAnyEnabled() == all([](const auto& l) { return l.IsAnyEnabled(); }));
    for (unsigned int g = 0; g < 0x100; ++g) {
        const auto flag = static_cast<eOEFGeneralFlag>(g);
        Check(spread.IsGeneralFlagEnabled(flag) == all([&](const auto& l) { return l.IsGeneralFlagEnabled(flag); }));
    }
    for (int s = -1; s <= OTE_SECTION_COUNT; ++s) {
        const auto section = static_cast<eOTESection>(s);
        for (unsigned int x = 0; x < 0x10; ++x) {
            const auto exec = static_cast<eOEFOrderExecInstFlag>(x);
            for (bool fb : {false, true}) {
                Check(spread.IsEnabled(section, exec, fb) ==
                      all([&](const auto& l) { return l.IsEnabled(section, exec, fb); }));
                for (unsigned int d : vexa::test::kAllDurations) {
                    const auto dur = static_cast<eOEFOrderDurationFlag>(d);
                    Check(spread.IsEnabledForDuration(section, dur, exec, fb) ==
                          all([&](const auto& l) { return l.IsEnabledForDuration(section, dur, exec, fb); }));
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::wstring input(data, data + size);  // Latin-1
    std::wstring instrument, text;
    if (const auto newline = input.find(L'\n'); newline != std::wstring::npos) {
        instrument = input.substr(0, newline);
        text = input.substr(newline + 1);
    } else {
        text = input;
        for (wchar_t ch : text)
            if (ch == kSpreadLegSeparator)
                instrument += ch;
    }

    const std::unique_ptr<IOrderOptionsEnablements> e(
        CreateOrderOptionsEnablements(L"FCM", instrument, text, SMART_OE_OCO_OPO));

    const std::vector<std::wstring> instruments = Split(instrument);
    const std::vector<std::wstring> texts = Split(text);
    bool usable = instruments.size() == texts.size();
    std::vector<OrderOptionsEnablements> legs(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<EnablementsSnapshot> expected = ReferenceRead(texts[i]);
        Check(legs[i].Parse(L"FCM", CString(), texts[i]) == expected.has_value());
        if (expected)
            Check(TakeSnapshot(legs[i]) == *expected);
        else
            usable = false;
    }
    Check((e != nullptr) == usable);
    if (!e)
        return 0;

    Check(e->GetFCMID() == L"FCM");
    Check(e->GetInstrument() == instrument);
    Check(e->GetEnablementString() == text);
    if (texts.size() == 1) {
        Check(e->GetSmartOrderEnablements() == SMART_OE_OCO_OPO);
        e->SetSmartOrderEnablements(SMART_OE_ALL);
    } else {
        Check(e->GetSmartOrderEnablements() == SMART_OE_NONE);
        CheckSpreadAgainstLegs(*e, legs);
    }

    const std::unique_ptr<IOrderOptionsEnablements> clone(e->Clone());
    Check(TakeSnapshot(*clone) == TakeSnapshot(*e));
    Check(clone->GetEnablementString() == e->GetEnablementString());

    clone->SetAll(true);
    Check(Split(clone->GetEnablementString().str()) == std::vector<std::wstring>(texts.size(), kFullEnablementString));
    Check(TakeSnapshot(*clone) == *ReferenceRead(kFullEnablementString));
    return 0;
}
