// The localised texts of the order model, by string id of the control's resource library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/format.hpp>

// The text of the id, loaded on its first use and kept until the module unloads. Raises, as
// LoadResString does, while the library is not registered (and then loads again on the next call).
const std::wstring& GetOMText(std::uint32_t stringId);

// A format string parsed with the format library; nothing when it is malformed.
std::optional<boost::wformat> ParseOMFormat(const std::wstring& format);
// A copy of the parsed format fed with the arguments in order; nothing when the format does not take
// exactly these arguments.
std::optional<std::wstring> ApplyOMFormat(const boost::wformat& format, const std::vector<std::wstring>& arguments);
