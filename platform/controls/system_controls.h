// Registration of the system controls (controls.h). Every program that links the controls library has
// them registered before main runs (the library's link options keep the registering object in); the call
// is for code that wants to be explicit and does nothing the second time.
#pragma once

namespace platform {

void RegisterSystemControls();

}  // namespace platform
