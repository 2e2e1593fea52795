// Test helpers: a temporary folder removed afterwards, and an environment variable set for a scope.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vexa::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// The build tree and the source tree (from the environment CTest sets, else from the build-time paths).
std::filesystem::path BuildDir();
std::filesystem::path SourceDir();

}  // namespace vexa::test
