// vexa_rc: builds a resource module from string sources.
//   vexa_rc --output <module file> <string source>...
// Reports every error as "file:line: message" and exits with 1 without writing the module.
#include <cstdio>
#include <string>
#include <vector>

#include "resources/builder/string_table.h"

int main(int argc, char** argv)
{
    std::string output;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--output" && i + 1 < argc)
            output = argv[++i];
        else
            sources.push_back(arg);
    }
    if (output.empty()) {
        std::fprintf(stderr, "usage: vexa_rc --output <module file> <string source>...\n");
        return 2;
    }

    vexa::resources::StringTable table;
    for (const std::string& source : sources)
        table.AddFile(source);
    for (const std::string& error : table.Errors())
        std::fprintf(stderr, "%s\n", error.c_str());
    if (!table.Errors().empty())
        return 1;
    if (!table.ToModule().WriteTo(output)) {
        std::fprintf(stderr, "vexa_rc: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
