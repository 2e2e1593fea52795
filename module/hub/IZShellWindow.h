// The trading view as the hub and the control see it: creating its window, attaching it to the router
// and the hub, its tab settings and its size limits. The view is also its own settings face, the
// font-size matcher of its ladders and a listener of the hub.
#pragma once

#include "module/hub/IFontSizeMatcher.h"
#include "module/hub/IZMessenger.h"
#include "module/hub/IZShellObject.h"
#include "module/hub/IZShellSettings.h"
#include "module/hub/ZTabsSettings.h"
#include "platform/core/geometry.h"
#include "platform/core/handles.h"
#include "platform/gdi/gdi_types.h"

class IZManager;
class IZShellMgr;

class IZShellWindow : public IZShellObject,
                      public IFontSizeMatcher<unsigned int>,
                      public IZShellSettings,
                      public IZMessenger {
public:
    // Creates the view's dialog window as a child of parent and answers its handle.
    virtual HWND Create(HWND parent) = 0;
    // Keeps both (not owned) and subscribes the view's listeners to the hub.
    virtual void Attach(IZManager* router, IZShellMgr* hub) = 0;
    virtual void SetTabsSettings(const ZTabsSettings& tabs) = 0;
    virtual void GetTabsSettings(ZTabsSettings& tabs) = 0;
    virtual void GetMinMaxSize(SIZE* minSize, SIZE* maxSize, bool withLadder) = 0;
    // Fills out with in, the view's bold caption face and weight 700; answers out.
    virtual LOGFONTW& GetBoldShellFont(LOGFONTW& out, const LOGFONTW& in) = 0;
    // The height the view needs at least.
    virtual int GetMinimumHeight() = 0;
};
