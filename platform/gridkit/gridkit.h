// The grid kit: every header.
#pragma once

#include "platform/gridkit/grid_control.h"
#include "platform/gridkit/grid_core.h"
#include "platform/gridkit/grid_init.h"
#include "platform/gridkit/grid_param.h"
#include "platform/gridkit/grid_style.h"
#include "platform/gridkit/grid_types.h"
#include "platform/gridkit/grid_window.h"
