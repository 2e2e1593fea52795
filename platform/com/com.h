// Everything of the COM facility in one include.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/co_create.h"
#include "platform/com/com_bstr.h"
#include "platform/com/com_error.h"
#include "platform/com/com_module.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/com_variant.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch.h"
#include "platform/com/safearray.h"
#include "platform/com/type_library.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
