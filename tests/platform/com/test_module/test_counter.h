// The class the test module serves.
#pragma once

#include "platform/com/com.h"

struct ITestCounter : IUnknown {
    STDMETHOD(Add)(LONG amount) = 0;
    STDMETHOD(get_Value)(LONG* value) = 0;
    // The number of objects of the class alive in the module.
    STDMETHOD(get_Alive)(LONG* count) = 0;

protected:
    ~ITestCounter() = default;
};
DEFINE_INTERFACE_IID(ITestCounter, "2B9E4C11-7A53-4F0E-9D1C-6E2A5B7C8D90");
DEFINE_GUID_CONSTANT(CLSID_TestCounter, "5D3F1A22-8B64-4E1F-A02D-7F3B6C8D9EA1");
