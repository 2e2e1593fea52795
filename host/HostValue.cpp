/*
 * Builds, compares and prints the values a host call carries, and moves texts between BSTR and
 * wide strings. The kind says which field counts; the others keep their defaults, so both
 * comparison and printing go by the kind first. An array holds further values, which makes both of
 * them recursive.
 */
#include "host/HostValue.h"

#include <ostream>

#include "platform/core/text.h"

namespace vexa::host {

HostValue HostValue::Array(std::vector<HostValue> items)
{
    HostValue value;
    value.kind_ = Kind::Array;
    value.items_ = std::move(items);
    return value;
}

HostValue HostValue::FromBstr(BSTR text) { return text ? HostValue(platform::WideFromBstr(text)) : HostValue(); }

BSTR HostValue::NewBstr() const { return kind_ == Kind::Text ? platform::BstrFromWide(text_) : nullptr; }

// Kinds must match before contents are looked at, so the integer 1 and the real 1.0 are not equal.
bool HostValue::operator==(const HostValue& other) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Null:
        return true;
    case Kind::Integer:
        return integer_ == other.integer_;
    case Kind::Real:
        return real_ == other.real_;
    case Kind::Text:
        return text_ == other.text_;
    case Kind::Array:
        return items_ == other.items_;
    }
    return false;
}

std::ostream& operator<<(std::ostream& os, const HostValue& value)
{
    switch (value.kind()) {
    case HostValue::Kind::Null:
        return os << "null";
    case HostValue::Kind::Integer:
        return os << value.Integer();
    case HostValue::Kind::Real:
        // The suffix tells a real from an integer: 2.0 prints as 2r, the integer 2 as 2.
        return os << value.Real() << "r";
    case HostValue::Kind::Text:
        return os << '"' << platform::Utf8FromWide(value.Text()) << '"';
    case HostValue::Kind::Array:
        os << '[';
        // Nested arrays come back through this operator, as in [1, [2, 3]].
        for (std::size_t i = 0; i < value.Items().size(); ++i)
            os << (i ? ", " : "") << value.Items()[i];
        return os << ']';
    }
    return os;
}

std::ostream& operator<<(std::ostream& os, const HostCall& call)
{
    os << call.method << '(';
    for (std::size_t i = 0; i < call.arguments.size(); ++i)
        os << (i ? ", " : "") << call.arguments[i];
    return os << ')';
}

}  // namespace vexa::host
