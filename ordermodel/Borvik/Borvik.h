// The whole container library in one include.
#pragma once

#include "ordermodel/Borvik/Bag.h"
#include "ordermodel/Borvik/Container.h"
#include "ordermodel/Borvik/FIFOLIFO.h"
#include "ordermodel/Borvik/Object.h"
#include "ordermodel/Borvik/OrderPreservingContainer.h"
