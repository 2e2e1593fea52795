/*
 * Makes uniquely named folders that are removed with their owner, sets an environment variable for
 * the lifetime of an object, and locates the build and source trees, where an environment variable
 * wins over the compiled-in path. Overlapping ScopedEnv objects for one name must end in reverse
 * order, since each puts back the value it found.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>

namespace vexa::test {

TempDir::TempDir()
{
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vexa-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns false when the folder already exists, so a name collision leads
        // to another attempt. A folder is adopted here just when this call made it, which matters
        // because the destructor deletes path_ recursively.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(std::string name, const std::string& value) : name_(std::move(name))
{
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
    // unset variable leaves previous_ empty, and the destructor then unsets the name.
    if (const char* old = std::getenv(name_.c_str()))
        previous_ = old;
    setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (previous_)
        setenv(name_.c_str(), previous_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

std::filesystem::path BuildDir()
{
    if (const char* p = std::getenv("VEXA_BUILD_DIR"))
        return p;
    return VEXA_DEFAULT_BUILD_DIR;
}

std::filesystem::path SourceDir()
{
    if (const char* p = std::getenv("VEXA_SOURCE_DIR"))
        return p;
    return VEXA_DEFAULT_SOURCE_DIR;
}

}  // namespace vexa::test
