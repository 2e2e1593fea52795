// Reading the host's requests of a step: the last call of a method and its arguments.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/demo/DemoSession.h"

namespace vexa::demo {

// The last call of the method the host received in the step; nothing without one.
inline std::optional<host::HostCall> LastCall(DemoSession& s, const std::string& method)
{
    const auto calls = s.Host().CallsTo(method);
    return calls.empty() ? std::nullopt : std::optional<host::HostCall>(calls.back());
}

inline bool IsReal(const host::HostCall& call, std::size_t index, double value)
{
    return call.arguments.size() > index && call.arguments[index].kind() == host::HostValue::Kind::Real &&
           call.arguments[index].Real() == value;
}

inline bool IsInteger(const host::HostCall& call, std::size_t index, long long value)
{
    return call.arguments.size() > index && call.arguments[index].kind() == host::HostValue::Kind::Integer &&
           call.arguments[index].Integer() == value;
}

}  // namespace vexa::demo
