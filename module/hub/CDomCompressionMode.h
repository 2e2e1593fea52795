// The depth compression mode of one instrument: 0 none, -1 the spread is compressed, -2 every empty
// level is compressed.
#pragma once

#include <cstdint>

struct CDomCompressionMode {
    std::int32_t mode = 0;
};
