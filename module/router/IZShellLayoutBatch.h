// The shell's side of a preferences batch: while the router applies a set of preferences the shell
// neither re-fits its fonts nor lays itself out after each one; the router ends the batch with one re-fit
// and one layout. The shell owns one; whoever builds the router hands it in (SetShellLayoutBatch).
#pragma once

#include "platform/core/handles.h"

class IZShellLayoutBatch {
public:
    virtual ~IZShellLayoutBatch() = default;

    // While set, the shell's OnSettingsChanged returns at once.
    virtual void SetSettingsBatch(bool inBatch) = 0;
    // While set, the shell's layout routine returns at once.
    virtual bool IsLayoutSuspended() const = 0;
    virtual void SetLayoutSuspended(bool suspended) = 0;
    // Re-measures the view's font tables unless a batch runs; it never lays the view out.
    virtual void OnSettingsChanged() = 0;
    // The shell's window, null before it is created.
    virtual HWND GetShellWindow() const = 0;
};
