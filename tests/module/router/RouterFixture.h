// A router over the real hub and site service: the test host behind the site, a recording view that
// also carries the shell's preferences batch, and a listener of the hub.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/TestHost.h"
#include "module/router/DornManager.h"
#include "module/router/IZShellLayoutBatch.h"
#include "module/site/DornSiteService.h"
#include "module/site/ZColorScheme.h"
#include "tests/module/hub/HubFixtures.h"

namespace routertest {

using Calls = std::vector<std::string>;

// The hub's recording view with the shell's batch face; the batch calls and a few settings are
// recorded beside the view's own calls.
class BatchingView : public hubtest::FakeView, public IZShellLayoutBatch {
public:
    void SetSettingsBatch(bool inBatch) override { calls.push_back(inBatch ? "BatchOn" : "BatchOff"); }
    bool IsLayoutSuspended() const override { return layoutSuspended; }
    void SetLayoutSuspended(bool suspended) override
    {
        layoutSuspended = suspended;
        calls.push_back(suspended ? "SuspendLayout" : "ResumeLayout");
    }
    void OnSettingsChanged() override { calls.push_back("OnSettingsChanged"); }
    HWND GetShellWindow() const override { return window; }

    void SetColorScheme(const ZColorScheme& scheme) override
    {
        hubtest::FakeView::SetColorScheme(scheme);
        schemes.push_back(scheme);
    }
    void GetTabsSettings(ZTabsSettings& out) override
    {
        calls.push_back("GetTabsSettings");
        out = tabs;
    }
    void SetTabsSettings(const ZTabsSettings& in) override
    {
        calls.push_back("SetTabsSettings");
        tabs = in;
    }
    void SetGradient(bool gradient) override;
    void SetFont(const LOGFONTW& font) override
    {
        hubtest::FakeView::SetFont(font);
        fonts.push_back(font);
    }

    bool layoutSuspended = false;
    std::vector<ZColorScheme> schemes;
    std::vector<LOGFONTW> fonts;
    ZTabsSettings tabs;
};

// The records of the events whose payload the hub's recording listener does not keep.
class PayloadListener final : public IZMessenger {
public:
    void OnPriceRange(const std::pair<double, double>& range) override { ranges.push_back(range); }
    void OnReferenceSymbolInfo(const ZSymbolInfo& symbol) override { referenceSymbols.push_back(symbol.Symbol); }
    void OnPositionDetails(const AccountPositionDetails& details, const std::vector<double>& values) override
    {
        positions.push_back(details);
        positionValues.push_back(values);
    }
    void OnCancelOrdersReport(const CancelOrdersReport& report) override { cancelReports.push_back(report); }
    void OnWorkUp(const ZWorkUp& workUp) override { workUps.push_back(workUp); }

    std::vector<std::pair<double, double>> ranges;
    std::vector<std::wstring> referenceSymbols;
    std::vector<AccountPositionDetails> positions;
    std::vector<std::vector<double>> positionValues;
    std::vector<CancelOrdersReport> cancelReports;
    std::vector<ZWorkUp> workUps;
};

// The router attached to the hub and the view, over the test host; the recordings start empty.
class RouterTest : public ::testing::Test {
protected:
    RouterTest() : RouterTest(true) {}
    // With the control's English texts registered, or with no text library at all.
    explicit RouterTest(bool withTexts);
    ~RouterTest() override;

    // The host's calls of one method.
    std::vector<vexa::host::HostCall> Host(const std::string& method) const { return host.CallsTo(method); }
    std::vector<std::string> HostMethods() const;
    void ClearRecordings();
    // A symbol event for the instrument with the tick size.
    void SendSymbol(const std::wstring& symbol, double tickSize);

    vexa::host::TestHost host;
    DornSiteService site;
    hubtest::ParentWindow parent;
    BatchingView view;
    ZShellMgr hub;
    hubtest::RecordingListener listener;
    PayloadListener payloads;
    hubtest::RecordingLogger* logger = nullptr;  // owned by the hub
    DornManager router{0};
};

}  // namespace routertest
