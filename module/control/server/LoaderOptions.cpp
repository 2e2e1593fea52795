// The loader and the control's module are linked from the same libraries, and the module's calls bind
// to the loader's exported copies (the loader links with ENABLE_EXPORTS); AddressSanitizer's check of
// one definition per global counts the module's own copy as a second one. It is off for the loaders of
// the module; every other check stays.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "detect_odr_violation=0";
}
