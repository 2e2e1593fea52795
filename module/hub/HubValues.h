// Values shared by the hub's records.
#pragma once

#include <cstdint>
#include <limits>

#include "ordermodel/OMTypes.h"

// A quantity or volume field that holds no value.
constexpr std::int32_t Z_NO_QUANTITY = std::numeric_limits<std::int32_t>::min();
