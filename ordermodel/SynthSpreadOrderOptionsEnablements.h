// The enablements of a synthetic spread: one OrderOptionsEnablements per leg. The spread allows
// something only when every leg allows it.
#pragma once

#include <vector>

#include "ordermodel/OrderOptionsEnablements.h"

// Separates the legs of a spread in the host's instrument and enablements texts (soft hyphen).
inline constexpr wchar_t kSpreadLegSeparator = L'\u00AD';

class SynthSpreadOrderOptionsEnablements : public IOrderOptionsEnablements {
public:
    // Takes the legs over, first leg first; the caller's vector is left empty.
    explicit SynthSpreadOrderOptionsEnablements(std::vector<OrderOptionsEnablements>&& legs);
    SynthSpreadOrderOptionsEnablements(const SynthSpreadOrderOptionsEnablements&) = default;
    SynthSpreadOrderOptionsEnablements& operator=(const SynthSpreadOrderOptionsEnablements&) = default;
    ~SynthSpreadOrderOptionsEnablements() override = default;

    bool IsAnyEnabled() const override;
    bool IsEnabled(eOTESection section, eOEFOrderExecInstFlag execFlags, bool useFallback) const override;
    bool IsEnabledForDuration(eOTESection section, eOEFOrderDurationFlag duration, eOEFOrderExecInstFlag execFlags,
                              bool useFallback) const override;
    bool IsGeneralFlagEnabled(eOEFGeneralFlag flag) const override;
    // The first leg's FCM id.
    CString GetFCMID() const override;
    // The legs' instruments and texts joined with the leg separator, so they split back into the legs.
    CString GetInstrument() const override;
    CString GetEnablementString() const override;
    void SetAll(bool enable) override;
    IOrderOptionsEnablements* Clone() const override;
    // A spread reports no smart-order level, and setting one changes nothing: the legs keep theirs.
    ESmartOrderEnablements GetSmartOrderEnablements() const override { return SMART_OE_NONE; }
    void SetSmartOrderEnablements(ESmartOrderEnablements) override {}

private:
    template <typename Query>
    bool EveryLeg(Query query) const;
    template <typename Field>
    CString JoinLegs(Field field) const;

    std::vector<OrderOptionsEnablements> legs_;
};
