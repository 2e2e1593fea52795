// The instrument, volume and work-up records of the hub.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "module/hub/HubValues.h"
#include "module/typelib/VexaAxEnums.h"

// The contract type of a record that names no instrument yet (eZContractType ends at eCTINVALID, 5).
constexpr eZContractType Z_NO_CONTRACT_TYPE = static_cast<eZContractType>(6);

// The current or the reference instrument, in the order of the host's symbol record. Two records name
// the same instrument when their Symbol texts are equal ignoring case.
struct ZSymbolInfo {
    eZContractType contractType = Z_NO_CONTRACT_TYPE;
    std::wstring Symbol;
    std::wstring FullSymbol;
    std::wstring ShortSymbol;
    std::wstring ShortSymbol2;
    std::wstring RootSymbol;
    std::wstring ProposedSymbol;
    // The low byte and bits 16 to 23 of the host's Scale.
    std::uint8_t scaleLow = 0;
    std::uint8_t scaleHigh = 0;
    double LastPrice = OM_NO_PRICE;
    double TickSize = OM_NO_PRICE;
    double strikePrice = OM_NO_PRICE;  // never filled by the router
    double TradingDate = 0.0;          // a DATE

    // The instrument's name as the views write it: the short symbol followed by the second one.
    std::wstring GetDisplayName() const { return ShortSymbol + ShortSymbol2; }
};

// Traded volumes by price with the volume statistics of the current instrument.
struct ZVolumeMap {
    // Ascending prices to {tick volume, exchange volume}.
    std::map<double, std::pair<std::int32_t, std::int32_t>> volumes;
    std::int32_t lastTradeVolume = Z_NO_QUANTITY;
    double bidTradeVolume = OM_NO_PRICE;
    double askTradeVolume = OM_NO_PRICE;
    std::int32_t totalVolume = Z_NO_QUANTITY;
    double lastPrice = OM_NO_PRICE;
    double bidPrice = OM_NO_PRICE;
    double askPrice = OM_NO_PRICE;
};

// One work-up message: its price and the host's state as it comes.
struct ZWorkUp {
    double price = OM_NO_PRICE;
    std::int8_t state = 0;
};
