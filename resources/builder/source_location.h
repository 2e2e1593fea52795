// Where a resource comes from in the sources, for the build step's "file:line: message" errors.
#pragma once

#include <string>

namespace vexa::resources {

struct SourceLocation {
    std::string file;
    int line = 0;
};

inline std::string Describe(const SourceLocation& where) { return where.file + ":" + std::to_string(where.line); }

}  // namespace vexa::resources
