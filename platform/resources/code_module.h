// A code module (a shared object) loaded into the process: its own references on the loader, its
// exports by name. A module loaded twice is the same object to the system loader, whatever path named
// it, so two CodeModules of one file compare equal by SameObject.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/types.h"

namespace platform {

class CodeModule {
public:
    // Whether the file starts as a shared object does; only such files are handed to the system loader.
    static bool IsSharedObject(const std::filesystem::path& path);
    // The module at the absolute path, loaded with its references bound at once and its symbols kept
    // to itself; null when it does not load.
    static std::unique_ptr<CodeModule> Open(const std::filesystem::path& path);

    CodeModule(const CodeModule&) = delete;
    CodeModule& operator=(const CodeModule&) = delete;
    ~CodeModule();

    bool SameObject(const CodeModule& other) const { return handle_ == other.handle_; }
    // The function or data the module itself defines under the name; null when it defines none (a name
    // only its dependencies define is not its export).
    FARPROC Export(LPCSTR name) const;

private:
    explicit CodeModule(void* handle) : handle_(handle) {}

    void* handle_;
};

}  // namespace platform
