#include "module/site/HostText.h"

#include "platform/com/com_error.h"

CComBSTR HostText(const std::wstring& text)
{
    CComBSTR out;
    out.Attach(platform::BstrFromWide(text));
    if (!out)
        _com_issue_error(E_OUTOFMEMORY);
    return out;
}

CComBSTR HostText(const wchar_t* text) { return text ? HostText(std::wstring(text)) : CComBSTR(); }

std::wstring TakeHostText(BSTR& text)
{
    std::wstring out = platform::WideFromBstr(text);
    SysFreeString(text);
    text = nullptr;
    return out;
}
