/*
 * Forwards log entries to the host's logger, converting the wide strings to BSTRs that live just
 * for the call.
 */
#include "module/site/DornLogger.h"

#include "module/site/HostCallScope.h"
#include "module/site/HostText.h"

DornLogger::DornLogger(IZLogging* logging, const wchar_t* component) : ZLogger(component), logging_(logging) {}

void DornLogger::Log(LogEntryPriority priority, const wchar_t* namespaceName, const wchar_t* className,
                     const wchar_t* methodName, const wchar_t* message)
{
    if (!logging_)
        return;
    // An empty name is replaced by a null BSTR here, before HostText sees it.
    const CComBSTR component = GetComponent().empty() ? CComBSTR() : HostText(GetComponent());
    const CComBSTR ns = HostText(namespaceName), cls = HostText(className), method = HostText(methodName),
                   text = HostText(message);
    // Opened after the texts are built, so the scope covers the WriteLog call and not the
    // allocations.
    const HostCallScope hostCall;
    logging_->WriteLog(priority, component, ns, cls, method, text);
}
