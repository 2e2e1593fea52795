// What the parts of the view reach when the factory makes them: the control's graph of one view. The
// control fills it while it builds the graph; the shell asks the factory for its parts once the site
// service, the router and the hub exist (when its window is made), so every pointer is set by then.
#pragma once

class DornManager;
class DornSiteService;
class ZShellMgr;

struct VexaPartsContext {
    DornSiteService* site = nullptr;
    DornManager* router = nullptr;
    ZShellMgr* hub = nullptr;
};
