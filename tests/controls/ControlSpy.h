// A child control that records every call it gets, in one log shared by the children of a test.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "controls/IZControl.h"
#include "controls/ZCommand.h"
#include "module/hub/CancelOrdersReport.h"
#include "ordermodel/IOrderOptionsEnablements.h"
#include "ordermodel/ZDurationFillPolicyType.h"
#include "tests/support/recording_executor.h"

namespace controls_test {

using CallLog = std::vector<std::string>;

// Joins the edges as left,top,right,bottom without spaces, so RECT{1, 2, 30, 40} gives
// "1,2,30,40". Expectations compare this text exactly.
inline std::string Str(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A logged call goes to the end of the shared log as the child's name, a dot and the operation,
// for example "a.Enable(1)", so the log also shows the order of calls between siblings. The log is
// held by reference and must outlive the spy.
class SpyControl : public virtual IZControl {
public:
    SpyControl(std::string name, CallLog& log, SIZE preferred = {}, int dropDown = 0)
        : preferred_(preferred), name_(std::move(name)), log_(log), dropDown_(dropDown)
    {
    }

    SIZE preferred_;
    bool hidden_ = false;
    HWND createdIn_ = nullptr;
    LOGFONTW font_{};

    // A null font is logged as height 0; a font of height -16 gives "GetPreferredSize(-16)". The
    // answer is the size given at construction, whatever the font.
    SIZE GetPreferredSize(const LOGFONTW* f) override
    {
        Log("GetPreferredSize(" + std::to_string(f ? f->lfHeight : 0) + ")");
        return preferred_;
    }
    void SetFont(const LOGFONTW& f) override
    {
        font_ = f;
        Log("SetFont(" + std::to_string(f.lfHeight) + ")");
    }
    void Move(const RECT& r) override { Log("Move(" + Str(r) + ")"); }
    // Answers the same size as GetPreferredSize but leaves no log entry, so a test can't count
    // these queries.
    SIZE GetFullSize(const LOGFONTW* f) override { return preferred_; }
    int GetDropDownHeight() const override { return dropDown_; }
    // Makes no window. The parent is kept in createdIn_ because the log entry holds just the id
    // and the rectangle; Destroy doesn't reset it.
    void Create(UINT id, HWND parent, const RECT& r) override
    {
        createdIn_ = parent;
        Log("Create(" + std::to_string(id) + "," + Str(r) + ")");
    }
    void Destroy() override { Log("Destroy"); }
    // Logs the first colour alone, so two sets that differ further on give the same entry.
    void SetColors(const ZPanelColors& c) override { Log("SetColors(" + std::to_string(c[0]) + ")"); }
    void Show(bool show) override { Log(std::string("Show(") + (show ? "1" : "0") + ")"); }
    void Enable(bool e) override { Log(Flag("Enable", e)); }
    void Invalidate() override { Log("Invalidate"); }
    void SetBuySideFirst(bool b) override { Log(Flag("SetBuySideFirst", b)); }
    void Reserved19(int v) override { Log("Reserved19(" + std::to_string(v) + ")"); }
    // The policy's content isn't logged: a test sees that the call came, not what it carried.
    void SetOrderDurationFillPolicy(const ZOrderDurationFillPolicy&) override { Log("SetOrderDurationFillPolicy"); }
    void SetStopAction(eZStopAction a) override { Log("SetStopAction(" + std::to_string(a) + ")"); }
    void Reserved22(int v) override { Log("Reserved22(" + std::to_string(v) + ")"); }
    void SetQuantity(int q) override { Log("SetQuantity(" + std::to_string(q) + ")"); }
    void SetLayoutVariable(const wchar_t*, const std::wstring&) override { Log("SetLayoutVariable"); }
    void OnCancelReport(const CancelOrdersReport& r) override
    {
        Log("OnCancelReport(" + std::to_string(r.buyOrders) + ")");
    }
    void SetCompact(bool c) override { Log(Flag("SetCompact", c)); }
    void SetOrderOptionsEnablements(const IOrderOptionsEnablements&) override { Log("SetOrderOptionsEnablements"); }
    void SetManualFillsEnabled(bool b) override { Log(Flag("SetManualFillsEnabled", b)); }
    void RefreshScaleCompressionButton() override { Log("RefreshScaleCompressionButton"); }
    void RefreshDomCompressionButton() override { Log("RefreshDomCompressionButton"); }
    // Kept as state for IsHidden and not logged. Show is the reverse: it is logged and leaves
    // hidden_ alone.
    void SetHidden(bool h) override { hidden_ = h; }
    bool IsHidden() const override { return hidden_; }
    void EnableIcebergs(bool b) override { Log(Flag("EnableIcebergs", b)); }
    void LockUpdate(bool l) override { Log(Flag("LockUpdate", l)); }

private:
    static std::string Flag(const char* what, bool b) { return std::string(what) + "(" + (b ? "1" : "0") + ")"; }
    void Log(const std::string& what) { log_.push_back(name_ + "." + what); }

    std::string name_;
    CallLog& log_;
    int dropDown_;
};

// The calls of the log that start with the prefix (a child's name and a dot, or an operation).
inline CallLog Matching(const CallLog& log, const std::string& part)
{
    // The text may stand anywhere in an entry: "Move(" gathers the moves of all children, while
    // "a.Show" also picks up a child named "ba". The result keeps the log's order.
    CallLog out;
    for (const std::string& call : log)
        if (call.find(part) != std::string::npos)
            out.push_back(call);
    return out;
}

using vexa::test::RecordingExecutor;

}  // namespace controls_test
