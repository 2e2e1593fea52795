// Everything of the template library's window classes in one include. The classes live in namespace ATL,
// which the include makes visible as the template library does by default.
#pragma once

#include "platform/atl/atl_ax_host.h"
#include "platform/atl/atl_base.h"
#include "platform/atl/atl_controls.h"
#include "platform/atl/atl_dialog.h"
#include "platform/atl/atl_events.h"
#include "platform/atl/atl_message_map.h"
#include "platform/atl/atl_window.h"
#include "platform/atl/atl_window_impl.h"

using namespace ATL;
