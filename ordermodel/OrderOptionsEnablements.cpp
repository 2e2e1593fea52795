#include "ordermodel/OrderOptionsEnablements.h"

#include "platform/core/text.h"

#include <cstdint>
#include <string>

namespace {

constexpr unsigned int kDurations[] = {OEF_DURATION_DAY, OEF_DURATION_GTC, OEF_DURATION_DATE, OEF_DURATION_FAK,
                                       OEF_DURATION_FOK};

// The section a query may fall back to: market and alternative market to each other, likewise stop
// and stop-limit with their alternatives; limit to itself.
constexpr eOTESection kFallbackSections[OTE_SECTION_COUNT] = {
    OTE_SECTION_ALT_MARKET, OTE_SECTION_LIMIT, OTE_SECTION_ALT_STOP,  OTE_SECTION_ALT_STOP_LIMIT,
    OTE_SECTION_MARKET,     OTE_SECTION_STOP,  OTE_SECTION_STOP_LIMIT};

// Reads the host's text field by field: a hexadecimal number followed by one delimiter character.
// Numbers follow the C library's signed base-16 conversion but saturate to the signed 32-bit range, so
// that an over-long section number cannot wrap into a valid one.
class FieldReader {
public:
    explicit FieldReader(const std::wstring& text) : text_(text) {}

    // Reads one number and the character after it. Where no digit can be read the number is 0 and
    // the character at the current position is the delimiter. At the end of the text the delimiter
    // is none (0).
    std::int32_t Read()
    {
        const std::int32_t value = ReadNumber();
        if (pos_ < text_.size()) {
            delimiter_ = text_[pos_++];
        } else {
            delimiter_ = 0;
        }
        return value;
    }

    bool DelimiterIs(wchar_t ch) const { return delimiter_ == ch; }
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    std::int32_t ReadNumber()
    {
        std::size_t used = 0;
        const std::int32_t value = platform::ReadSaturatedInt32(std::wstring_view(text_).substr(pos_), 16, &used);
        pos_ += used;
        return value;
    }

    const std::wstring& text_;
    std::size_t pos_ = 0;
    wchar_t delimiter_ = 0;
};

BYTE LowByte(std::int32_t value) { return static_cast<BYTE>(static_cast<std::uint32_t>(value) & 0xFFu); }

}  // namespace

OrderOptionsEnablements::OrderOptionsEnablements() { Reset(); }

void OrderOptionsEnablements::Reset()
{
    generalFlags_ = 0;
    for (auto& section : sections_)
        section.clear();
    smart_ = SMART_OE_ALL;
}

bool OrderOptionsEnablements::IsValidSection(eOTESection section)
{
    return section >= 0 && section < OTE_SECTION_COUNT;
}

bool OrderOptionsEnablements::Parse(const CString& fcmId, const CString& instrument, const CString& text)
{
    Reset();
    FieldReader reader(text.str());
    generalFlags_ = LowByte(reader.Read());
    while (reader.DelimiterIs(L';')) {
        const std::int32_t number = reader.Read();
        const bool hasTarget = number >= 1 && number <= OTE_SECTION_COUNT;
        DurationMap durations;
        while (reader.DelimiterIs(L',')) {
            const BYTE durationBits = LowByte(reader.Read());
            BYTE execBits = 0;
            if (reader.DelimiterIs(L'.'))
                execBits = LowByte(reader.Read());
            for (unsigned int duration : kDurations) {
                if (durationBits & duration)
                    durations[duration] |= execBits;
            }
        }
        if (hasTarget)
            sections_[number - 1] = std::move(durations);
    }
    if (!reader.AtEnd()) {
        // A refused text is reported only through the result.
        return false;
    }
    fcmId_ = fcmId;
    instrument_ = instrument;
    enablementString_ = text;
    return true;
}

bool OrderOptionsEnablements::IsAnyEnabled() const
{
    for (const auto& section : sections_) {
        if (!section.empty())
            return true;
    }
    return false;
}

bool OrderOptionsEnablements::PassesSmartGate(eOEFOrderExecInstFlag execFlags) const
{
    const unsigned int flags = execFlags & 0xFFu;
    if ((flags & OEF_EXEC_TRAILING) && smart_ == SMART_OE_NONE)
        return false;
    if ((flags & (OEF_EXEC_ICEBERG | OEF_EXEC_QTS)) && !(smart_ & SMART_OE_ICBG_QTS_TSTP))
        return false;
    return true;
}

bool OrderOptionsEnablements::IsEnabled(eOTESection section, eOEFOrderExecInstFlag execFlags, bool useFallback) const
{
    if (!PassesSmartGate(execFlags))
        return false;
    for (unsigned int duration : kDurations) {
        if (IsEnabledForDuration(section, static_cast<eOEFOrderDurationFlag>(duration), execFlags, useFallback))
            return true;
    }
    return false;
}

bool OrderOptionsEnablements::SectionAllows(eOTESection section, unsigned int duration, unsigned int execFlags) const
{
    const DurationMap& durations = sections_[section];
    const auto entry = durations.find(duration);
    return entry != durations.end() && (entry->second & execFlags) == execFlags;
}

bool OrderOptionsEnablements::IsEnabledForDuration(eOTESection section, eOEFOrderDurationFlag duration,
                                                   eOEFOrderExecInstFlag execFlags, bool useFallback) const
{
    if (!IsValidSection(section) || !PassesSmartGate(execFlags))
        return false;
    const unsigned int flags = execFlags & 0xFFu;
    const unsigned int durationBits = duration & 0xFFu;
    if (SectionAllows(section, durationBits, flags))
        return true;
    return useFallback && SectionAllows(kFallbackSections[section], durationBits, flags);
}

bool OrderOptionsEnablements::IsGeneralFlagEnabled(eOEFGeneralFlag flag) const
{
    const unsigned int bits = flag & 0xFFu;
    if ((bits & 0x06u) && !(smart_ & SMART_OE_OCO_OPO))
        return false;
    return (generalFlags_ & bits) != 0;
}

bool OrderOptionsEnablements::IsSectionEnabled(eOTESection section, bool useFallback) const
{
    if (!IsValidSection(section))
        return false;
    if (!sections_[section].empty())
        return true;
    return useFallback && !sections_[kFallbackSections[section]].empty();
}

void OrderOptionsEnablements::SetAll(bool enable)
{
    const BYTE value = enable ? 0xFF : 0x00;
    generalFlags_ = value;
    for (auto& section : sections_) {
        for (unsigned int duration : kDurations)
            section[duration] = value;
    }
    enablementString_ = enable ? kFullEnablementString : L"0;";
}

IOrderOptionsEnablements* OrderOptionsEnablements::Clone() const { return new OrderOptionsEnablements(*this); }
