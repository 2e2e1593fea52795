// The state of an enablements object as its queries report it: the general flag byte and, per
// section, each allowed duration with its execution-instruction set. Read with a smart-order level
// that lets every instruction through, so it shows what the text granted.
#pragma once

#include <array>
#include <map>
#include <ostream>

#include "ordermodel/IOrderOptionsEnablements.h"

namespace vexa::test {

struct EnablementsSnapshot {
    unsigned int generalFlags = 0;
    std::array<std::map<unsigned int, unsigned int>, OTE_SECTION_COUNT> sections;

    friend bool operator==(const EnablementsSnapshot&, const EnablementsSnapshot&) = default;

    friend std::ostream& operator<<(std::ostream& out, const EnablementsSnapshot& s)
    {
        out << "general " << std::hex << s.generalFlags;
        for (int i = 0; i < OTE_SECTION_COUNT; ++i) {
            if (s.sections[i].empty())
                continue;
            out << "; section " << i << ":";
            for (const auto& [duration, exec] : s.sections[i])
                out << " " << duration << "." << exec;
        }
        return out << std::dec;
    }
};

inline constexpr unsigned int kAllDurations[] = {OEF_DURATION_DAY, OEF_DURATION_GTC, OEF_DURATION_DATE,
                                                 OEF_DURATION_FAK, OEF_DURATION_FOK};

inline EnablementsSnapshot TakeSnapshot(const IOrderOptionsEnablements& e)
{
    EnablementsSnapshot s;
    for (unsigned int bit = 1; bit < 0x100; bit <<= 1) {
        if (e.IsGeneralFlagEnabled(static_cast<eOEFGeneralFlag>(bit)))
            s.generalFlags |= bit;
    }
    for (int section = 0; section < OTE_SECTION_COUNT; ++section) {
        const auto sec = static_cast<eOTESection>(section);
        for (unsigned int duration : kAllDurations) {
            const auto dur = static_cast<eOEFOrderDurationFlag>(duration);
            if (!e.IsEnabledForDuration(sec, dur, OEF_EXEC_NONE, false))
                continue;
            unsigned int exec = 0;
            for (unsigned int bit = 1; bit < 0x100; bit <<= 1) {
                if (e.IsEnabledForDuration(sec, dur, static_cast<eOEFOrderExecInstFlag>(bit), false))
                    exec |= bit;
            }
            s.sections[section][duration] = exec;
        }
    }
    return s;
}

}  // namespace vexa::test
