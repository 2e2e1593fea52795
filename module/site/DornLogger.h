// The views' logger over the host's IZLogging.
#pragma once

#include "module/hub/ZLogger.h"
#include "module/typelib/VexaAxInterfaces.h"
#include "platform/com/com_ptr.h"

class DornLogger : public ZLogger {
public:
    // Keeps a reference to the host's logger (which may be null: then nothing is logged). The control
    // names the component "AxTrelvo".
    DornLogger(IZLogging* logging, const wchar_t* component);

    // Calls WriteLog with each text as a new BSTR (a null text as a null BSTR, an empty component name
    // as a null BSTR); the host's answer is ignored.
    void Log(LogEntryPriority priority, const wchar_t* namespaceName, const wchar_t* className,
             const wchar_t* methodName, const wchar_t* message) override;

private:
    CComPtr<IZLogging> logging_;
};
