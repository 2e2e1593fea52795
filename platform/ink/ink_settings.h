// The switches of the ink layer that tests set, and the counts they read back. The defaults: the
// collector is installed (its class object registered with the process) and no call fails.
#pragma once

namespace platform::ink {

// The collector's calls that a switch can make fail (E_FAIL, changing nothing).
enum class InkCall {
    None,
    CreateInstance,       // the class object's CreateInstance
    QueryInkCollector,    // QueryInterface for IInkCollector
    AutoRedraw,           // put_AutoRedraw
    DynamicRendering,     // put_DynamicRendering
    CollectionMode,       // put_CollectionMode
    SetGestureStatus,     // every SetGestureStatus
    QueryContainer,       // QueryInterface for IConnectionPointContainer
    FindConnectionPoint,  // FindConnectionPoint
    Advise,               // Advise on the event connection point
    Window,               // put_hWnd
    MousePointer,         // put_MousePointer
    Enabled,              // put_Enabled
};

class InkSettings {
public:
    // Not installed revokes the class object (CoCreateInstance answers REGDB_E_CLASSNOTREG);
    // installed registers it again.
    static void SetInstalled(bool installed);
    static bool IsInstalled();
    static void SetFailingCall(InkCall call);
    static InkCall GetFailingCall();
    static bool Fails(InkCall call) { return call != InkCall::None && call == GetFailingCall(); }
    // Installed, nothing failing.
    static void Reset();

    // Collectors alive, and sinks advised on them.
    static int LiveCollectors();
    static int HeldSinks();
};

}  // namespace platform::ink
