// The module's application object: when the module loads it brings up the class library's control
// support, the COM module with its object map and type library, the grid kit and the XML parser, and
// takes the VexaRes.dll beside the module as the resource module; when the module goes it ends them.
#pragma once

#include "platform/com/com_module.h"
#include "platform/mfc/app.h"

#pragma GCC visibility push(hidden)

class CVexaAxApp : public COleControlModule {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
};

// The module's COM module object, over its object map (one entry: the control).
extern CComModule _Module;

#pragma GCC visibility pop
