// A position update through the hub that changes only the OTE (the caption is rebuilt with the same
// length, so the row keeps its font; it repaints) and one that changes the caption's length (the row
// fits its font again), each against setting the text of a plain static control of the row's size and
// painting it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/support/ratio_reporter.h"
#include "module/hub/ZFormatter.h"
#include "module/hub/ZShellMgr.h"
#include "panel/ZPositionInformationRow.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/window/desktop.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "resources/library/ResourceLibraryRegistry.h"

namespace {

// Both the row under test and the plain label take this rectangle, 300 by 24, so their paint times
// cover the same area.
constexpr RECT kRow{0, 0, 300, 24};

// Numbers with two decimals, as a host formats them.
class TwoDecimals : public ZFormatter {
public:
    std::wstring FormatPrice(double price, std::uint16_t, std::uint16_t) override { return Number(price); }
    std::wstring FormatFloatingValue(double value, std::uint8_t, std::int32_t, std::int32_t) override
    {
        return Number(value);
    }
    std::wstring FormatOTE(double value) override { return Number(value); }
    std::wstring GetDateFormat() override { return L"%m/%d/%Y"; }
    double UnformatPrice(const std::wstring&, std::uint16_t, std::uint16_t) override { return 0.0; }

private:
    // Every number of the caption that goes through this formatter gets its text here, for example
    // 1234.5 becomes "1234.50". swprintf returns a negative count when the text does not fit the
    // 64 characters, and the result is then an empty string.
    static std::wstring Number(double value)
    {
        wchar_t text[64];
        const int n = std::swprintf(text, 64, L"%.2f", value);
        return n < 0 ? std::wstring() : std::wstring(text, static_cast<std::size_t>(n));
    }
};

LOGFONTW RowFont()
{
    LOGFONTW font{};
    // A negative height asks for a character height of 16 units rather than a cell height.
    font.lfHeight = -16;
    font.lfWeight = FW_NORMAL;
    std::wcscpy(font.lfFaceName, L"DejaVu Sans");
    return font;
}

void UseBuildTexts()
{
    // The benchmark library may call a benchmark function several times, each building a new Row.
    // The static's initializer runs once per process, so the library is registered only once.
    static const bool registered = [] {
        ResourceLibraryRegistry::Instance().Register(VexaResLibraryId, L"VexaRes.dll", L"en", L"en",
                                                     platform::WideFromUtf8(VEXA_RESOURCE_DIR), true);
        return true;
    }();
    (void)registered;
}

// The row in a parent window, subscribed to a connected hub with a formatter.
struct Row {
    Row()
    {
        UseBuildTexts();
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr, nullptr,
                                 nullptr);
        hub.SetFormatter(new TwoDecimals);
        row.SetShellMgr(&hub);
        row.SetFontSizeLimits(7, 23);
        row.Create(0, parent, kRow);
        row.SetFont(RowFont());
        // The row subscribes before the connection state and any position go into the hub, so it
        // is already a listener when they arrive.
        hub.Subscribe(row.GetMessenger());
        COrderRoutingConnectionState connected;
        connected.connected = true;
        hub.OnConnectionState(connected);
        position.state = 2;
        position.quantity = 3;
        position.averagePrice = 1234.5;
        // Messages left over from the setup are handled here, outside the timed loop.
        platform::PumpMessages();
    }
    ~Row()
    {
        // The row leaves the hub while its window still exists, and its window goes before the
        // parent's.
        hub.Unsubscribe(row.GetMessenger());
        row.Destroy();
        DestroyWindow(parent);
    }
    void Update()
    {
        // One timed step: the hub takes the position, UpdateWindow paints the row at once if part
        // of it is invalid, and the pump handles whatever was posted.
        hub.OnPosition(position, {0.0});
        UpdateWindow(row.m_hWnd);
        platform::PumpMessages();
    }

    // Members are built in this order and destroyed in reverse, so the clock and desktop exist
    // before the hub and row and outlast them.
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    HWND parent = nullptr;
    ZShellMgr hub;
    ZPositionInformationRow row{3, nullptr, true};
    AccountPositionDetails position;
};

void BM_PositionOTEChange(benchmark::State& state)
{
    Row r;
    for (auto _ : state) {
        // The value differs from the last one in every iteration, and both format to five
        // characters.
        r.position.ote = r.position.ote == 12.25 ? 13.75 : 12.25;
        r.Update();
    }
}
BENCHMARK(BM_PositionOTEChange);

void BM_PositionLengthChange(benchmark::State& state)
{
    Row r;
    for (auto _ : state) {
        // The quantity starts at 3, so the first iteration sends 300000: six digits against one.
        r.position.quantity = r.position.quantity == 3 ? 300000 : 3;
        r.Update();
    }
}
BENCHMARK(BM_PositionLengthChange);

void BM_PlainStaticText(benchmark::State& state)
{
    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr, nullptr,
                                        nullptr, nullptr);
    const HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER, kRow.left, kRow.top,
                                       kRow.right - kRow.left, kRow.bottom - kRow.top, parent, nullptr, nullptr,
                                       nullptr);
    // The row's font, so that both draw the same glyphs.
    const LOGFONTW logFont = RowFont();
    const HFONT font = CreateFontIndirectW(&logFont);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    platform::PumpMessages();
    bool first = true;
    for (auto _ : state) {
        // The two texts have equal length and differ only in the OTE, like the captions of the OTE
        // benchmark.
        SetWindowTextW(label, first ? L"Long 3 @ 1234.50 | OTE: 12.25" : L"Long 3 @ 1234.50 | OTE: 13.75");
        UpdateWindow(label);
        first = !first;
    }
    // Destroying the parent destroys the label too. The font is deleted afterwards because a
    // static control does not own the font it was given.
    DestroyWindow(parent);
    DeleteObject(font);
}
BENCHMARK(BM_PlainStaticText);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        // These strings must match the function names registered with BENCHMARK, so renaming a
        // function means changing them too.
        times.PrintRatio("BM_PositionOTEChange", "BM_PlainStaticText", 2.0);
        times.PrintRatio("BM_PositionLengthChange", "BM_PlainStaticText", 6.0);
    });
}
