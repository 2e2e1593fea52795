// The COM error raised as an exception: a failed HRESULT, with the interface it came from when known.
#pragma once

#include <exception>

#include "platform/com/unknown.h"

class _com_error : public std::exception {
public:
    explicit _com_error(HRESULT hr, REFIID iid = GUID_NULL) : hr_(hr), iid_(iid) {}

    HRESULT Error() const { return hr_; }
    const IID& GUID() const { return iid_; }
    const char* what() const noexcept override { return "COM error"; }

private:
    HRESULT hr_;
    IID iid_;
};

[[noreturn]] inline void _com_issue_error(HRESULT hr) { throw _com_error(hr); }
[[noreturn]] inline void _com_issue_errorex(HRESULT hr, IUnknown*, REFIID iid) { throw _com_error(hr, iid); }
