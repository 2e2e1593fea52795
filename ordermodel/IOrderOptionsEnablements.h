// Which order types, durations and execution instructions the current FCM and instrument allow.
#pragma once

#include "ordermodel/ESmartOrderEnablements.h"
#include "platform/core/cstring.h"

// The sections of the enablements, one per order type. The host's text numbers them from 1
// (section + 1). Any other value names no section, and every query about it answers false.
enum eOTESection : int {
    OTE_SECTION_MARKET = 0,
    OTE_SECTION_LIMIT = 1,
    OTE_SECTION_STOP = 2,
    OTE_SECTION_STOP_LIMIT = 3,
    OTE_SECTION_ALT_MARKET = 4,
    OTE_SECTION_ALT_STOP = 5,
    OTE_SECTION_ALT_STOP_LIMIT = 6,
};
constexpr int OTE_SECTION_COUNT = 7;

// Duration bits. 0x08, 0x40 and 0x80 name no duration and are ignored wherever durations are read.
enum eOEFOrderDurationFlag : unsigned int {
    OEF_DURATION_DAY = 0x01,
    OEF_DURATION_GTC = 0x02,
    OEF_DURATION_DATE = 0x04,  // good till date
    OEF_DURATION_FAK = 0x10,
    OEF_DURATION_FOK = 0x20,
};

// Execution-instruction bits; a query passes a set of them.
enum eOEFOrderExecInstFlag : unsigned int {
    OEF_EXEC_NONE = 0x00,
    OEF_EXEC_ALL_OR_NONE = 0x01,
    OEF_EXEC_ICEBERG = 0x02,
    OEF_EXEC_QTS = 0x04,  // quantity-triggered
    OEF_EXEC_TRAILING = 0x08,
};

// Bits of the general flag byte (the first number of the host's text). The bits 0x02 and 0x04 are
// only granted when the smart-order level allows OCO and OPO chains.
enum eOEFGeneralFlag : unsigned int {};

constexpr eOEFOrderExecInstFlag operator|(eOEFOrderExecInstFlag a, eOEFOrderExecInstFlag b)
{
    return static_cast<eOEFOrderExecInstFlag>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}
constexpr eOEFOrderDurationFlag operator|(eOEFOrderDurationFlag a, eOEFOrderDurationFlag b)
{
    return static_cast<eOEFOrderDurationFlag>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}

// Flag arguments are 8-bit sets: only their low eight bits take part in a test. Objects are handed
// around by pointer to this interface; whoever receives one from Clone or from
// CreateOrderOptionsEnablements owns it and deletes it through the virtual destructor.
class IOrderOptionsEnablements {
public:
    virtual ~IOrderOptionsEnablements() = default;

    // At least one section holds at least one duration.
    virtual bool IsAnyEnabled() const = 0;
    // The smart-order level allows the flags and the section (or its fallback) allows them with at
    // least one duration.
    virtual bool IsEnabled(eOTESection section, eOEFOrderExecInstFlag execFlags, bool useFallback) const = 0;
    virtual bool IsEnabledForDuration(eOTESection section, eOEFOrderDurationFlag duration,
                                      eOEFOrderExecInstFlag execFlags, bool useFallback) const = 0;
    virtual bool IsGeneralFlagEnabled(eOEFGeneralFlag flag) const = 0;
    virtual CString GetFCMID() const = 0;
    virtual CString GetInstrument() const = 0;
    virtual CString GetEnablementString() const = 0;
    // Allows everything, or (false) clears the general flags and every execution instruction while
    // leaving every duration allowed without instructions.
    virtual void SetAll(bool enable) = 0;
    virtual IOrderOptionsEnablements* Clone() const = 0;
    virtual ESmartOrderEnablements GetSmartOrderEnablements() const = 0;
    virtual void SetSmartOrderEnablements(ESmartOrderEnablements level) = 0;

protected:
    IOrderOptionsEnablements() = default;
    IOrderOptionsEnablements(const IOrderOptionsEnablements&) = default;
    IOrderOptionsEnablements& operator=(const IOrderOptionsEnablements&) = default;
};
