// Whether order routing is connected. It cannot copy itself (Clone answers null).
#pragma once

#include "ordermodel/Borvik/Object.h"

class COrderRoutingConnectionState : public Borvik::Object {
public:
    bool connected = false;
};
