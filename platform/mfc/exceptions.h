// The class library's exceptions: a resource exception is what its wrappers throw when the system
// cannot give them a DC, a bitmap or another resource.
#pragma once

#include <exception>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "class library exception"; }
};

class CResourceException : public CException {
public:
    const char* what() const noexcept override { return "a system resource is not available"; }
};

[[noreturn]] inline void AfxThrowResourceException() { throw CResourceException(); }
