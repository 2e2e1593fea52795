// Fuzzes the typed quantity: key codes, silences, tries, set values and parsed texts against the
// quantity parser, checking after every step that the token list is never empty, that every value stays
// within 0..2147483647, that the shown text is the last token's, that CanAcceptKey changes nothing, and
// that the parser leaves no window (its timer's), GDI object, icon or surface behind.
//
// Input, byte by byte: 0xFF 2000 ms of silence; 0xFE k: CanAcceptKey(k); 0xFD b0 b1 b2 b3: SetQuantity of
// that 32-bit number times 1000; 0xFC: ParseText of the bytes up to the next 0 (as Latin-1 characters);
// 0xFB n: n milliseconds pass; any other byte: AcceptKey of that key code.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_live.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "tools/quantity/CQuantityParser.h"

namespace {

using fuzzsupport::Check;

bool Same(const std::vector<QuantityToken>& a, const std::vector<QuantityToken>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].state != b[i].state || a[i].key != b[i].key || a[i].value != b[i].value || a[i].text != b[i].text ||
            a[i].valid != b[i].valid)
            return false;
    return true;
}

void CheckInvariants(const tools::CQuantityParser& parser)
{
    const auto& tokens = parser.GetTokens();
    Check(!tokens.empty());
    for (const QuantityToken& t : tokens) {
        Check(t.value >= 0.0 && t.value <= 2147483647.0);
        Check(t.state >= 0 && t.state <= 3);
    }
    Check(parser.GetText() == tokens.back().text);
    Check(!parser.GetText().empty());
    Check(parser.GetQuantity() >= 0 && parser.GetQuantity() <= 2147483647);
}

void Run(const std::uint8_t* data, std::size_t size)
{
    int reports = 0;
    tools::CQuantityParser parser(4, 1, [&](const tools::CQuantityParser& p) {
        ++reports;
        CheckInvariants(p);
    });
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t op = data[i];
        if (op == 0xFF) {
            platform::AdvanceAndPump(2000);
        } else if (op == 0xFE && i + 1 < size) {
            const auto before = parser.GetTokens();
            const int reportsBefore = reports;
            parser.CanAcceptKey(data[++i]);
            Check(Same(before, parser.GetTokens()) && reports == reportsBefore);
        } else if (op == 0xFD && i + 4 < size) {
            std::int32_t value;
            std::memcpy(&value, data + i + 1, 4);
            i += 4;
            parser.SetQuantity(static_cast<double>(value) * 1000.0);
        } else if (op == 0xFC) {
            std::wstring text;
            while (i + 1 < size && data[i + 1] != 0)
                text += static_cast<wchar_t>(data[++i]);
            parser.ParseText(text);
        } else if (op == 0xFB && i + 1 < size) {
            platform::AdvanceAndPump(data[++i]);
        } else {
            const auto before = parser.GetTokens();
            if (!parser.AcceptKey(op) && !IsQuantityKey(op))
                Check(Same(before, parser.GetTokens()));
            platform::PumpMessages();
        }
        CheckInvariants(parser);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    const fuzzsupport::LiveCounts before = fuzzsupport::LiveCounts::Take();
    Run(data, size);
    fuzzsupport::CheckNothingLeft(before);
    return 0;
}
