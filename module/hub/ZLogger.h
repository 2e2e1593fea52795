// The logging interface of the views, and the logger that writes nothing (the hub's until the host's
// logger is installed).
#pragma once

#include <string>

#include "module/typelib/VexaAxEnums.h"

class ZLogger {
public:
    // The component name; a null text gives the empty one.
    explicit ZLogger(const wchar_t* component) : component_(component ? component : L"") {}
    virtual ~ZLogger() = default;

    // One line at a priority from enLogPriorityEmerg (0) to enLogPriorityDebug (5); each text may be null.
    virtual void Log(LogEntryPriority priority, const wchar_t* namespaceName, const wchar_t* className,
                     const wchar_t* methodName, const wchar_t* message) = 0;

    const std::wstring& GetComponent() const { return component_; }

private:
    std::wstring component_;
};

class ZSimpleTraceLogger : public ZLogger {
public:
    explicit ZSimpleTraceLogger(const wchar_t* component) : ZLogger(component) {}

    void Log(LogEntryPriority, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override {}
};
