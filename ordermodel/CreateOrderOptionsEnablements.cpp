#include "ordermodel/CreateOrderOptionsEnablements.h"

#include <memory>
#include <vector>

#include "ordermodel/SynthSpreadOrderOptionsEnablements.h"

namespace {

std::vector<CString> SplitLegs(const CString& text)
{
    std::vector<CString> pieces;
    const std::wstring& s = text.str();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find(kSpreadLegSeparator, start);
        if (end == std::wstring::npos) {
            pieces.emplace_back(s.substr(start));
            return pieces;
        }
        pieces.emplace_back(s.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

IOrderOptionsEnablements* CreateOrderOptionsEnablements(const CString& fcmId, const CString& instrument,
                                                        const CString& text, ESmartOrderEnablements smart)
{
    const std::vector<CString> instruments = SplitLegs(instrument);
    const std::vector<CString> texts = SplitLegs(text);
    if (instruments.size() != texts.size())
        return nullptr;

    if (instruments.size() == 1) {
        auto single = std::make_unique<OrderOptionsEnablements>();
        if (!single->Parse(fcmId, instrument, text))
            return nullptr;
        single->SetSmartOrderEnablements(smart);
        return single.release();
    }

    // A spread is usable only when every leg is: a leg whose text is refused makes the whole event
    // unusable, as for one instrument, so the hub keeps its previous enablements.
    std::vector<OrderOptionsEnablements> legs(instruments.size());
    for (std::size_t i = 0; i < legs.size(); ++i) {
        if (!legs[i].Parse(fcmId, instruments[i], texts[i]))
            return nullptr;
    }
    return new SynthSpreadOrderOptionsEnablements(std::move(legs));
}
