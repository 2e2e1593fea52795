// The resource module of the build tree for a benchmark binary: the control's texts from it and the
// module as the resource instance of the class libraries (dialogs, icons, bitmaps). Once per process.
#pragma once

#include <string>

#include "platform/atl/atl.h"
#include "platform/core/text.h"
#include "platform/mfc/app.h"
#include "platform/resources/library.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace vexa::bench {

// folder: the build tree's resources folder (VEXA_RESOURCE_DIR of the benchmark's target).
inline HMODULE UseBuildResources(const char* folder)
{
    static const HMODULE module = [folder] {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"VexaRes.dll", L"en", L"en",
                                                     platform::WideFromUtf8(folder), true);
        const HMODULE loaded = LoadLibraryW(platform::WideFromUtf8(std::string(folder) + "/VexaRes.dll").c_str());
        ATL::_AtlBaseModule.SetResourceInstance(loaded);
        AfxSetResourceHandle(loaded);
        return loaded;
    }();
    return module;
}

}  // namespace vexa::bench
