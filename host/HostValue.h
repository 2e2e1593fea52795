// One argument or answer of a host call as the test host sees it: null, an integer, a real number, a
// text or an array. A null BSTR is Null, an empty one the empty Text.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/com/bstr.h"

namespace vexa::host {

class HostValue {
public:
    enum class Kind { Null, Integer, Real, Text, Array };

    HostValue() = default;
    HostValue(std::nullptr_t) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
    HostValue(T value) : kind_(Kind::Integer), integer_(static_cast<long long>(value))
    {
    }
    HostValue(double value) : kind_(Kind::Real), real_(value) {}
    HostValue(const wchar_t* text) : kind_(text ? Kind::Text : Kind::Null), text_(text ? text : L"") {}
    HostValue(std::wstring text) : kind_(Kind::Text), text_(std::move(text)) {}

    static HostValue Array(std::vector<HostValue> items);
    static HostValue FromBstr(BSTR text);

    Kind kind() const { return kind_; }
    long long Integer() const { return integer_; }
    double Real() const { return real_; }
    const std::wstring& Text() const { return text_; }
    const std::vector<HostValue>& Items() const { return items_; }
    // A new BSTR for a Text, null otherwise.
    BSTR NewBstr() const;

    bool operator==(const HostValue& other) const;

private:
    Kind kind_ = Kind::Null;
    long long integer_ = 0;
    double real_ = 0.0;
    std::wstring text_;
    std::vector<HostValue> items_;
};

// One call the host received: the method and its arguments in order (out-parameters left out).
struct HostCall {
    std::string method;
    std::vector<HostValue> arguments;

    bool operator==(const HostCall& other) const = default;
};

std::ostream& operator<<(std::ostream& os, const HostValue& value);
std::ostream& operator<<(std::ostream& os, const HostCall& call);

}  // namespace vexa::host
