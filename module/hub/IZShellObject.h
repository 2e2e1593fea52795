// How the views reach the host's site through the shell without knowing the shell's class: the shell
// object is an IZShellObject (the root of the shell's interfaces) and also an IZSiteServiceHolder.
#pragma once

class DornSiteService;

// The root interface of the trading view's shell; the views hold the shell through it.
class IZShellObject {
public:
    virtual ~IZShellObject() = default;
};

// Implemented by the shell: the site service it makes its host calls through, null before it has one.
class IZSiteServiceHolder {
public:
    virtual ~IZSiteServiceHolder() = default;
    virtual DornSiteService* GetSiteService() const = 0;
};
