// The control's type library: enumerations, records and interfaces, in one include.
#pragma once

#include "module/typelib/TRIDataProviders.h"
#include "module/typelib/VexaAxEnums.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "module/typelib/VexaAxRecords.h"
