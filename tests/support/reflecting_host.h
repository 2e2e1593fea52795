// The window a panel lives in during a test: it reflects its children's notifications back to them, as
// the views' windows do, so that owner-drawn buttons draw themselves and a panel's static painting gets
// the panel's background.
#pragma once

#include "platform/atl/atl.h"

namespace vexa::test {

class ReflectingHost : public ATL::CWindowImpl<ReflectingHost> {
public:
    BEGIN_MSG_MAP(ReflectingHost)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

}  // namespace vexa::test
