#include "platform/controls/system_controls.h"

namespace platform {
namespace controls {

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterComboBoxClass();
void RegisterEditClass();

}  // namespace controls

void RegisterSystemControls()
{
    static const bool registered = [] {
        controls::RegisterButtonClass();
        controls::RegisterStaticClass();
        controls::RegisterComboBoxClass();
        controls::RegisterEditClass();
        return true;
    }();
    (void)registered;
}

namespace {

// The classes are there before main: the library's link options keep this object in every program that
// links the library (it names the anchor below as undefined).
const bool kRegisteredAtStart = (RegisterSystemControls(), true);

}  // namespace
}  // namespace platform

extern "C" {
int vexa_system_controls_anchor = 0;
}
