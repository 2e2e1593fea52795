// The fuzz targets' check: a property that does not hold names its line and aborts, which both the
// fuzzer and the corpus replay report as a failure with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

inline void Check(bool condition, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "property failed at %s:%d\n", file, line);
        std::abort();
    }
}

}  // namespace fuzzsupport
