// Everything of the resource facility in one include.
#pragma once

#include "platform/resources/library.h"
#include "platform/resources/resource_file.h"
#include "platform/resources/time_format.h"
