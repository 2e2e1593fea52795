// The enablements of one instrument, read from the host's enablements text.
#pragma once

#include <array>
#include <map>

#include "ordermodel/IOrderOptionsEnablements.h"
#include "platform/core/types.h"

// The text that allows everything, as SetAll(true) stores it.
inline constexpr const wchar_t* kFullEnablementString = L"FF;1,FF.FF;2,FF.FF;3,FF.FF;4,FF.FF;5,FF.FF;6,FF.FF;7,FF.FF";

class OrderOptionsEnablements : public IOrderOptionsEnablements {
public:
    // A duration bit mapped to the execution instructions allowed with it. A duration present with
    // the set 0 is allowed without instructions; an absent duration is not allowed.
    using DurationMap = std::map<unsigned int, BYTE>;

    OrderOptionsEnablements();
    OrderOptionsEnablements(const OrderOptionsEnablements&) = default;
    OrderOptionsEnablements& operator=(const OrderOptionsEnablements&) = default;
    ~OrderOptionsEnablements() override = default;

    bool IsAnyEnabled() const override;
    bool IsEnabled(eOTESection section, eOEFOrderExecInstFlag execFlags, bool useFallback) const override;
    bool IsEnabledForDuration(eOTESection section, eOEFOrderDurationFlag duration, eOEFOrderExecInstFlag execFlags,
                              bool useFallback) const override;
    bool IsGeneralFlagEnabled(eOEFGeneralFlag flag) const override;
    CString GetFCMID() const override { return fcmId_; }
    CString GetInstrument() const override { return instrument_; }
    CString GetEnablementString() const override { return enablementString_; }
    void SetAll(bool enable) override;
    IOrderOptionsEnablements* Clone() const override;
    ESmartOrderEnablements GetSmartOrderEnablements() const override { return smart_; }
    void SetSmartOrderEnablements(ESmartOrderEnablements level) override { smart_ = level; }

    // The section holds a duration, or (with useFallback) its fallback section does.
    virtual bool IsSectionEnabled(eOTESection section, bool useFallback) const;

    // Reads the host's text. On success stores the three arguments and answers true; a refused text
    // answers false and leaves the FCM id, instrument and text as they were (flags and sections keep
    // what was read before the fault). The smart-order level is SMART_OE_ALL afterwards.
    bool Parse(const CString& fcmId, const CString& instrument, const CString& text);
    // Clears the general flags and the sections and sets the smart-order level to SMART_OE_ALL.
    void Reset();

private:
    static bool IsValidSection(eOTESection section);
    bool PassesSmartGate(eOEFOrderExecInstFlag execFlags) const;
    bool SectionAllows(eOTESection section, unsigned int duration, unsigned int execFlags) const;

    CString fcmId_;
    CString instrument_;
    CString enablementString_;
    BYTE generalFlags_ = 0;
    std::array<DurationMap, OTE_SECTION_COUNT> sections_;
    ESmartOrderEnablements smart_ = SMART_OE_ALL;
};
