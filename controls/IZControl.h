// IZControl: the whole contract between a container and its children. The container measures a child,
// creates its windows under a parent window with a control id, places, shows, enables and colours it,
// and passes the trading notifications of the views down the tree; each element answers those that
// concern it and inherits the empty defaults for the others.
#pragma once

#include <string>

#include "controls/IZWnd.h"
#include "controls/ZPanelColors.h"
#include "ordermodel/OMTypes.h"
#include "platform/core/handles.h"

class CancelOrdersReport;
class IOrderOptionsEnablements;
struct ZOrderDurationFillPolicy;

class IZControl : public IZWnd {
public:
    // Like GetPreferredSize, but counting the optional caption cells.
    virtual SIZE GetFullSize(const LOGFONTW* font) = 0;
    // Extra height the container adds to the bottom of the rectangle it passes to Create and Move (a
    // combo box's drop-down list).
    virtual int GetDropDownHeight() const { return 0; }
    // Creates the element's window(s) as children of parent with that control id.
    virtual void Create(UINT id, HWND parentWindow, const RECT& rect) = 0;
    // Destroys the window(s); the object survives and can be created again.
    virtual void Destroy() = 0;
    // Caption text or caption markup.
    virtual void SetText(const std::wstring& text) {}
    // Takes the colours that concern the element and repaints.
    virtual void SetColors(const ZPanelColors& colors) {}
    // Shows or hides; an element marked hidden by SetHidden stays hidden.
    virtual void Show(bool show) = 0;
    virtual void Enable(bool enable) {}
    virtual bool IsEnabled() const { return false; }
    // Repaints the element.
    virtual void Invalidate() = 0;

    // The trading notifications of the views.
    // true: the buy part of a row comes before the sell part.
    virtual void SetBuySideFirst(bool buySideFirst) {}
    // Holds its place in the table; nothing sends or receives it.
    virtual void Reserved19(int value) {}
    virtual void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy& policy) {}
    virtual void SetStopAction(eZStopAction action) {}
    // Holds its place in the table; nothing sends or receives it.
    virtual void Reserved22(int value) {}
    virtual void SetQuantity(int quantity) {}
    // The value of a placeholder of the caption markup.
    virtual void SetLayoutVariable(const wchar_t* name, const std::wstring& value) {}
    virtual void OnCancelReport(const CancelOrdersReport& report) {}
    // true: leave out the optional caption cells.
    virtual void SetCompact(bool compact) {}
    virtual void SetOrderOptionsEnablements(const IOrderOptionsEnablements& enablements) {}
    virtual void SetManualFillsEnabled(bool enabled) {}
    virtual void RefreshScaleCompressionButton() {}
    virtual void RefreshDomCompressionButton() {}
    // Permanent hiding by configuration, independent of Show.
    virtual void SetHidden(bool hidden) {}
    virtual bool IsHidden() const { return false; }
    virtual void EnableIcebergs(bool enabled) {}
    // true stops redrawing until called with false.
    virtual void LockUpdate(bool lock) {}
    // The element's own window, for a container that moves it under another parent for a while;
    // null for elements without a single window of their own.
    virtual HWND GetWindowHandle() const { return nullptr; }
};
