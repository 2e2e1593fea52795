// The texts the popups load (font faces, the close button's caption): the English module of the build
// tree, registered once per process as the control's library.
#pragma once

#include "platform/core/text.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace vexa::bench {

inline void RegisterPopupTexts()
{
    static const bool registered = [] {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"VexaRes.dll", L"en", L"en",
                                                     platform::WideFromUtf8(VEXA_RESOURCE_DIR), true);
        return true;
    }();
    (void)registered;
}

}  // namespace vexa::bench
