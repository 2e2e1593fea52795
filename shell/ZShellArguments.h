// Names for the plain arguments of the shell's routines, so that a call reads what it asks for; the
// routines keep taking int and bool (the enumerators and constants convert to them).
#pragma once

// ZShell::CancelActionOrders(modeId, source): the gesture that cancels the orders an action applies
// to. Each one is written to the order-action log with its own reason.
enum EZCancelSource : int {
    eCancelByDeleteKey = 0,
    eCancelByDropOutside = 1,  // a drop outside the order columns
    eCancelByRightClick = 2,
};

// ZShell::RecalcLayout(forceFit, splitterPosition, chartSplitterDrag, freezeDrawing).
inline constexpr bool kForceFit = true, kNoForceFit = false;
inline constexpr int kNoSplitterDrag = -1;  // no boundary between the ladders dragged
inline constexpr bool kChartSplitterDrag = true, kNoChartSplitterDrag = false;
inline constexpr bool kFreezeDrawing = true, kNoFreezeDrawing = false;

// ZShell::ResetView(recenter, markCtrlUsed).
inline constexpr bool kRecenter = true, kKeepScroll = false;
inline constexpr bool kMarkCtrlUsed = true, kLeaveCtrlUnmarked = false;

// ChooseOrderTypePair(left, right, ctrlAware, resetDisabled, ...).
inline constexpr bool kCtrlAware = true, kIgnoreCtrl = false;
inline constexpr bool kResetDisabled = true, kKeepDisabled = false;
