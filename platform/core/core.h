// Everything of the platform core in one include.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/colorref.h"
#include "platform/core/cstring.h"
#include "platform/core/datetime.h"
#include "platform/core/geometry.h"
#include "platform/core/guid.h"
#include "platform/core/handles.h"
#include "platform/core/hresult.h"
#include "platform/core/last_error.h"
#include "platform/core/process.h"
#include "platform/core/sync.h"
#include "platform/core/text.h"
#include "platform/core/types.h"
#include "platform/core/version.h"
#include "platform/core/winerror.h"
