// The shell's side of the router's preferences batch: while the router applies a set of preferences,
// the view neither re-fits its fonts after each one nor lays itself out; the router ends the batch
// with one re-fit and one layout. The shell owns one and the control hands it to the router.
#pragma once

#include <functional>
#include <utility>

#include "module/router/IZShellLayoutBatch.h"

class ZShellLayoutBatch final : public IZShellLayoutBatch {
public:
    // refit measures the view's parts again with the main ladder's font; window answers the view's
    // window (null before it is created).
    ZShellLayoutBatch(std::function<void()> refit, std::function<HWND()> window)
        : refit_(std::move(refit)), window_(std::move(window))
    {
    }

    void SetSettingsBatch(bool inBatch) override { inBatch_ = inBatch; }
    bool IsLayoutSuspended() const override { return layoutSuspended_; }
    void SetLayoutSuspended(bool suspended) override { layoutSuspended_ = suspended; }
    // Unless a batch runs, the view's parts are measured again.
    void OnSettingsChanged() override
    {
        if (!inBatch_)
            refit_();
    }
    HWND GetShellWindow() const override { return window_(); }

private:
    std::function<void()> refit_;
    std::function<HWND()> window_;
    bool inBatch_ = false;
    bool layoutSuspended_ = false;
};
