// Everything of the class library in one include.
#pragma once

#include "platform/mfc/app.h"
#include "platform/mfc/cmd_target.h"
#include "platform/mfc/controls.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/exceptions.h"
#include "platform/mfc/gdi_objects.h"
#include "platform/mfc/image_list.h"
#include "platform/mfc/menu.h"
#include "platform/mfc/msg_map.h"
#include "platform/mfc/types.h"
#include "platform/mfc/wnd.h"
