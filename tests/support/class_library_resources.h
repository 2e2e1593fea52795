// The English resource module of the build tree (resources/VexaRes.dll) as the class library's resource
// handle for a scope, so that its resource search finds the module's bitmaps and cursors. Header-only;
// the binary links the platform and depends on the vexa_resources target.
#pragma once

#include "platform/core/text.h"
#include "platform/mfc/app.h"
#include "platform/resources/library.h"
#include "tests/support/temp_dir.h"

namespace vexa::test {

class ScopedClassLibraryResources {
public:
    ScopedClassLibraryResources()
        : module_(LoadLibraryW(platform::WideFromUtf8((BuildDir() / "resources" / "VexaRes.dll").string()).c_str())),
          previous_(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(module_);
    }
    ~ScopedClassLibraryResources()
    {
        AfxSetResourceHandle(previous_);
        FreeLibrary(module_);
    }
    ScopedClassLibraryResources(const ScopedClassLibraryResources&) = delete;
    ScopedClassLibraryResources& operator=(const ScopedClassLibraryResources&) = delete;

    HMODULE module() const { return module_; }

private:
    HMODULE module_;
    HINSTANCE previous_;
};

}  // namespace vexa::test
