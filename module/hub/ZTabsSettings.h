// The four instrument tabs as the view's tab row holds them and the host persists them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct ZTabsSettings {
    // The active tab, 0 to 3.
    std::int32_t active = 0;
    // The proposed symbol of each tab; empty for a tab without instrument.
    std::array<std::wstring, 4> symbols;
    // The colour scheme of each tab as the record carries it; the router keeps the real indexes itself.
    std::array<std::int32_t, 4> colorSchemeIndexes = {};
};
