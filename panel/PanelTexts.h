// The order-entry panel's texts from the control's resource library. A text is loaded on its first use
// and kept for the life of the module; while the library is not registered or does not hold the text,
// the answer is empty and the text is asked for again at the next use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PanelTexts {

const std::wstring& Text(std::uint32_t id);

// The text of the id as a format (boost::format syntax, "%1%" or printf-style) filled with the
// arguments in order. A text that is missing, malformed or does not take exactly these arguments is
// answered as it stands: a translation never makes a caller fail.
std::wstring Format(std::uint32_t id, const std::vector<std::wstring>& arguments);

}  // namespace PanelTexts
