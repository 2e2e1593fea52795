// Everything of the window facility in one include.
#pragma once

#include "platform/window/desktop.h"
#include "platform/window/focus.h"
#include "platform/window/hooks.h"
#include "platform/window/input.h"
#include "platform/window/keyboard.h"
#include "platform/window/menus.h"
#include "platform/window/message_queue.h"
#include "platform/window/messages.h"
#include "platform/window/modal_loop.h"
#include "platform/window/mouse.h"
#include "platform/window/owner_draw.h"
#include "platform/window/paint.h"
#include "platform/window/styles.h"
#include "platform/window/timers.h"
#include "platform/window/window_calls.h"
#include "platform/window/window_class.h"
