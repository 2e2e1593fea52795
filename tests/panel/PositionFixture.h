// The position row in a test: the real hub with the host's formatter (numbers with the scale's
// decimals), the router over the test host delivering symbols and positions from the host's events, the
// row as a child of a recording view window, the English texts, the manual clock and the desktop.
// Header-only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "host/TestHost.h"
#include "module/router/DornManager.h"
#include "module/site/DornFormatter.h"
#include "module/site/DornSiteService.h"
#include "panel/ZPositionInformationRow.h"
#include "platform/atl/atl.h"
#include "platform/com/bstr.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/window/desktop.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "tests/module/hub/HubFixtures.h"
#include "tests/resources/library/support/english_resources.h"
#include "tests/support/test_window.h"

namespace position_test {

class CountingOperations : public IZPositionInformationControlOperations {
public:
    void OnPositionClicked(bool clicked) override { clicks.push_back(clicked); }
    std::vector<bool> clicks;
};

// The view the row lives in: it reflects its children's notifications back to them, as the shell's
// dialog does, and counts the display's click messages.
class RecordingView : public ATL::CWindowImpl<RecordingView> {
public:
    BEGIN_MSG_MAP(RecordingView)
        MESSAGE_HANDLER(ZPositionInformationControl::kLeftClicked, OnClicked)
        MESSAGE_HANDLER(ZPositionInformationControl::kRightClicked, OnClicked)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    std::size_t Received(UINT message) const
    {
        return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
    }
    std::vector<UINT> messages;

private:
    LRESULT OnClicked(UINT message, WPARAM, LPARAM, BOOL&)
    {
        messages.push_back(message);
        return 0;
    }
};

inline LOGFONTW DejaVu(int pixels)
{
    LOGFONTW f{};
    f.lfHeight = -pixels;
    f.lfWeight = FW_NORMAL;
    std::wcscpy(f.lfFaceName, L"DejaVu Sans");
    return f;
}

template <typename Record>
Record Zeroed()
{
    Record record;
    std::memset(&record, 0, sizeof record);
    return record;
}

class PositionTest : public ::testing::Test {
public:
    static constexpr RECT kViewRect{100, 100, 600, 300};
    static constexpr RECT kRowRect{0, 0, 400, 24};
    static constexpr UINT kRowId = 4;

    PositionTest()
    {
        vexa::test::RegisterEnglishResources();
        host.currentAccount = vexa::host::HostAccount{};
        site.Init(host.Unknown());
        router.SetSite(&site);
        const RECT rect{0, 0, 300, 400};
        hub.Init(&router, &hubView, hubParent.Get(), &rect);
        hub.SetFormatter(new DornFormatter(&host));
        row.SetShellMgr(&hub);
        row.SetFontParams(ZPositionFontParams{});
        row.SetFontSizeLimits(7, 23);
        view.Create(nullptr, RECT{kViewRect}, L"", WS_POPUP | WS_VISIBLE);
        row.Create(kRowId, view.m_hWnd, kRowRect);
        row.SetFont(DejaVu(16));
        // Subscribed before the router attaches: its first state (connected) reaches the display.
        hub.Subscribe(row.GetMessenger());
        router.Attach(&hub, &hubView);
        SendSymbol(L"ES", 2);
        platform::PumpMessages();
    }
    ~PositionTest() override
    {
        hub.Unsubscribe(row.GetMessenger());
        row.Destroy();
        if (view.IsWindow())
            view.DestroyWindow();
    }

    // A symbol event whose scale gives the prices that many decimals.
    void SendSymbol(const std::wstring& symbol, int decimals)
    {
        SymbolInfoStruct record = Zeroed<SymbolInfoStruct>();
        BSTR text = platform::BstrFromWide(symbol);
        record.Symbol = text;
        record.TickSize = 0.25;
        record.Scale = decimals;
        router.OnSymbolEvent(&record);
        SysFreeString(text);
    }
    void SendPosition(int quantity, double price, double ote, double profitLoss = 0.0, bool invalid = false)
    {
        router.OnPositionEvent(quantity, price, ote, profitLoss, 0, 1, invalid ? 1 : 0);
    }
    void SetConnected(bool connected)
    {
        COrderRoutingConnectionState state;
        state.connected = connected;
        hub.OnConnectionState(state);
    }

    ZPositionInformationControl& Display() { return row.GetDisplay(); }
    const std::wstring& Caption() { return Display().GetText(); }
    RECT DisplayRect()
    {
        RECT r{};
        GetWindowRect(Display().m_hWnd, &r);
        MapWindowPoints(nullptr, row.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The view's messages of one kind.
    std::size_t ViewReceived(UINT message) const { return view.Received(message); }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    vexa::host::TestHost host;
    DornSiteService site;
    hubtest::ParentWindow hubParent;
    hubtest::FakeView hubView;
    ZShellMgr hub;
    DornManager router{0};
    RecordingView view;
    CountingOperations operations;
    ZPositionInformationRow row{3, &operations, true};
};

}  // namespace position_test
