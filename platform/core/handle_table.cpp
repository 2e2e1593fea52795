/*
 * Hands out handle values from a process-wide counter and keeps the set of those in use, which
 * ReleaseHandleValue must shrink before a value can come round again.
 */
#include "platform/core/handle_table.h"

#include <unordered_set>

namespace platform {
namespace {

constexpr std::uint32_t kFirst = 0x10000;
constexpr std::uint32_t kLimit = 0x7FFFFFFC;

struct HandleValues {
    std::uint32_t next = kFirst;
    std::unordered_set<std::uint32_t> live;
};

HandleValues& Values()
{
    static HandleValues values;
    return values;
}

}  // namespace

std::uint32_t AllocateHandleValue()
{
    HandleValues& v = Values();
    for (;;) {
        const std::uint32_t candidate = v.next;
        // The limit itself is still handed out before the counter returns to kFirst.
        v.next = candidate >= kLimit ? kFirst : candidate + 4;
        if (v.live.insert(candidate).second)
            return candidate;
    }
}

void ReleaseHandleValue(std::uint32_t value) { Values().live.erase(value); }

}  // namespace platform
