// For test binaries whose code loads the control's texts: registers the English module of the build
// tree (resources/VexaRes.dll) as the control's library in the process's registry.
#pragma once

namespace vexa::test {

// Registers once per process; later calls do nothing.
void RegisterEnglishResources();

}  // namespace vexa::test
