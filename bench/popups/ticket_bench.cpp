// Showing an order ticket against a plain layered popup of the same picture. Each iteration makes a
// ticket of a two-line text (the order line and its state line), shows it, pumps until the desktop
// shows its first frame, and destroys it. The baseline creates a layered WS_POPUP of the ticket's size
// at full constant alpha, whose WM_PAINT fills it and draws the same two lines with DrawText in the
// ticket's font, shows it, pumps, composes and destroys it. The binary's main prints the ratio.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/popups/popup_bench_texts.h"
#include "platform/core/text.h"
#include "platform/mfc/app.h"
#include "platform/resources/library.h"
#include "platform/window/compositor.h"
#include "platform/window/window.h"
#include "popups/CTicketWindow.h"
#include "resources/library/Fonts.h"

namespace {

constexpr COLORREF kFill = 0xFFE0C0;
constexpr POINT kAt{400, 300};
const std::wstring kFormat = L"%1%%3% %4% %5%";

ZOrderDescription TwoLineOrder()
{
    ZOrderDescription d;
    d.status = OM_O_STAT_IN_TRANSIT;  // the state line
    d.symbol = L"ESM6";
    d.quantity = L"3";
    d.account = L"ACC1";
    d.buy = true;
    d.orderType = ZOrderType::Market();
    return d;
}

// The texts and the module's images (the ticket loads its close images when it is made).
void UseModuleResources()
{
    static const bool done = [] {
        vexa::bench::RegisterPopupTexts();
        const std::wstring module = platform::WideFromUtf8(VEXA_RESOURCE_DIR) + L"/VexaRes.dll";
        AfxSetResourceHandle(LoadLibraryW(module.c_str()));
        return true;
    }();
    (void)done;
}

struct PlainPicture {
    std::wstring text;
    SIZE size{};
    HFONT font = nullptr;
};
PlainPicture& ThePicture()
{
    static PlainPicture picture;
    return picture;
}

LRESULT CALLBACK PlainTicketProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const PlainPicture& p = ThePicture();
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    const HBRUSH fill = CreateSolidBrush(kFill);
    const RECT client{0, 0, p.size.cx, p.size.cy};
    FillRect(dc, &client, fill);
    DeleteObject(fill);
    const HGDIOBJ old = SelectObject(dc, p.font);
    SetBkColor(dc, kFill);
    RECT text{10, 11, p.size.cx - 18, p.size.cy - 3};
    DrawTextW(dc, p.text.c_str(), static_cast<int>(p.text.size()), &text, DT_CENTER);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

void BM_ShowTicket(benchmark::State& state)
{
    UseModuleResources();
    const ZOrderDescription order = TwoLineOrder();
    for (auto _ : state) {
        CTicketWindow ticket(nullptr, kFormat, 0x000000, kFill);
        ticket.SetDescription(order);
        ticket.ShowAt(kAt.x, kAt.y);
        platform::PumpMessages();
        platform::ComposeDesktop();
        if (platform::DesktopPixel(kAt.x + 2, kAt.y + 8 + (ticket.GetTextExtent().cy + 6) / 2) != kFill) {
            state.SkipWithError("the ticket does not show");
            break;
        }
    }
    platform::PumpMessages();
}
BENCHMARK(BM_ShowTicket);

void BM_PlainLayeredPopupOfTheTicketsPicture(benchmark::State& state)
{
    UseModuleResources();
    PlainPicture& p = ThePicture();
    {
        CTicketWindow probe(nullptr, kFormat, 0x000000, kFill);
        probe.SetDescription(TwoLineOrder());
        probe.ShowAt(kAt.x, kAt.y);
        p.text = probe.GetText();
        RECT r{};
        GetWindowRect(probe.GetWindow(), &r);
        p.size = SIZE{r.right - r.left, r.bottom - r.top};
    }
    platform::PumpMessages();
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainTicketProc;
    wc.lpszClassName = L"VexaBenchPlainTicket";
    RegisterClassW(&wc);  // a class already there stays
    for (auto _ : state) {
        LOGFONTW font{};
        font.lfHeight = CTicketWindow::kFontHeight;
        font.lfWeight = FW_HEAVY;
        font.lfQuality = CLEARTYPE_QUALITY;
        SetLogFontFaceName(font, GetTicketWindowFontFace());
        p.font = CreateFontIndirectW(&font);
        const HWND w = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, nullptr,
                                       WS_POPUP, kAt.x, kAt.y, p.size.cx, p.size.cy, nullptr, nullptr, nullptr,
                                       nullptr);
        SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA);
        ShowWindow(w, SW_SHOWNA);
        platform::PumpMessages();
        platform::ComposeDesktop();
        if (platform::DesktopPixel(kAt.x + 2, kAt.y + p.size.cy / 2) != kFill) {
            state.SkipWithError("the plain popup does not show");
            break;
        }
        DestroyWindow(w);
        DeleteObject(p.font);
    }
    platform::PumpMessages();
}
BENCHMARK(BM_PlainLayeredPopupOfTheTicketsPicture);

}  // namespace
