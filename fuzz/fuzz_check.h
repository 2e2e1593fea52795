// The fuzz targets' check: a property that does not hold aborts, which both the fuzzer and the corpus
// replay report as a failure with the input that caused it.
#pragma once

#include <cstdlib>

namespace fuzzsupport {

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace fuzzsupport
