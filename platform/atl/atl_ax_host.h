// The template library's host of in-process controls: the "AtlAxWin" window class. A host window's text
// names the control's class (a CLSID text or a ProgID); when it is created the control registered for
// that class makes its object and its window as a child of the host, covering the host's client area,
// from the init data it is handed (the persisted properties of a dialog's hosted control). The host
// keeps the object (AtlAxGetControl answers it), sizes the control's window with its own and passes the
// focus on to it. A class that nobody registered fails the host's creation.
//
// Controls register themselves here by class id (the process's own classes: nothing is loaded).
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/com/com_ptr.h"
#include "platform/window/messages.h"

namespace ATL {

constexpr const wchar_t* CAxWindowClassName = L"AtlAxWin";

// Makes a control in a host window: its window as a child of host (the factory sizes it to the host's
// client area) and its object; false when it cannot.
using AxControlFactory =
    std::function<bool(HWND host, std::span<const std::uint8_t> initData, CComPtr<IUnknown>& object)>;

// Registers (or, with an empty factory, removes) the control of a class id.
void AtlAxRegisterControl(REFCLSID clsid, AxControlFactory factory);

// Registers the host class; TRUE when it is there.
BOOL AtlAxWinInit();

// The object of the control a host window holds (AddRef'ed); E_FAIL for another window.
HRESULT AtlAxGetControl(HWND host, IUnknown** control);

// What a dialog hands a host item as its creation parameter: the init data of the item's control id.
struct AxHostCreation {
    std::span<const std::uint8_t> initData;
};

}  // namespace ATL
