// The interfaces of the host's providers library (TRIDataProviders, LIBID
// {7D2C3C53-BC56-489B-A834-B197FADEAF41}, version 1.0) that the control's type library imports. The
// library is the host's; the control implements ITRIProvidersConsumer to receive the host's providers
// manager. The manager and the providers are declared with the code that uses them.
#pragma once

#include "platform/com/unknown.h"

DEFINE_GUID_CONSTANT(LIBID_TRIDataProviders, "7D2C3C53-BC56-489B-A834-B197FADEAF41");

struct ITRIProvidersManager;

struct ITRIProvidersConsumer : IUnknown {
    STDMETHOD(SetProvidersManager)(ITRIProvidersManager* manager) = 0;

protected:
    ~ITRIProvidersConsumer() = default;
};
DEFINE_INTERFACE_IID(ITRIProvidersConsumer, "CD6B0CF5-24A7-4F12-83C3-CF1E3CF39C8B");
