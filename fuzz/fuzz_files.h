// Files for the fuzz targets that read what they are given from disk or keep state in a file: a
// scratch folder of the process's own, removed at exit, and the registry file inside it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fuzzsupport {

inline const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vexa-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Points the registry at a file of the scratch folder (the registry reads the variable at every call).
inline std::filesystem::path UseScratchRegistry()
{
    const std::filesystem::path file = ScratchFolder() / "registry.dat";
    setenv("VEXA_REGISTRY", file.c_str(), 1);
    return file;
}

// A file's bytes (empty when it is missing).
inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace fuzzsupport
