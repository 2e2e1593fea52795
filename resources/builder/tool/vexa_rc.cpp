// vexa_rc: builds a resource module from string sources, image sources and dialog sources.
//   vexa_rc --output <module file> <source>...
// A source whose name ends in ".pix" is an image source (resources/builder/image_table.h), one ending in
// ".dlg" a dialog source (resources/builder/dialog_source.h), any other a string source
// (resources/builder/string_table.h). Reports every error as "file:line: message" and exits with 1
// without writing the module.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/builder/dialog_source.h"
#include "resources/builder/image_table.h"
#include "resources/builder/string_table.h"

int main(int argc, char** argv)
{
    std::string output;
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--output" && i + 1 < argc)
            output = argv[++i];
        else
            sources.emplace_back(arg);
    }
    if (output.empty()) {
        std::fprintf(stderr, "usage: vexa_rc --output <module file> <source>...\n");
        return 2;
    }

    vexa::resources::StringTable strings;
    vexa::resources::ImageTable images;
    vexa::resources::DialogSources dialogs;
    for (const std::filesystem::path& source : sources) {
        if (source.extension() == ".pix")
            images.AddFile(source);
        else if (source.extension() == ".dlg")
            dialogs.AddFile(source);
        else
            strings.AddFile(source);
    }
    bool failed = false;
    for (const auto* errors : {&strings.Errors(), &images.Errors(), &dialogs.Errors()})
        for (const std::string& error : *errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
            failed = true;
        }
    if (failed)
        return 1;
    platform::ResourceFileWriter module = strings.ToModule();
    images.AddTo(module);
    dialogs.AddTo(module);
    if (!module.WriteTo(output)) {
        std::fprintf(stderr, "vexa_rc: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
