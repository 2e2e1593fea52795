// Painting the tab strip against a plain paint of the same picture. The strip holds four two-line tabs
// in the gradient style, each with a thermometer; an iteration invalidates it and lets one WM_PAINT
// draw it. The baseline makes a memory DC and a bitmap of the strip's client size, fills the client area,
// draws the same eight caption lines with DrawText in the tab button's two-line fonts and copies the
// bitmap to the strip's window with BitBlt. The binary's main prints the ratio after the run.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/popups/popup_bench_texts.h"
#include "platform/window/window.h"
#include "popups/ZTabCtrl.h"
#include "resources/library/Fonts.h"

namespace {

constexpr RECT kStripRect{0, 0, 400, 46};
const wchar_t* const kLines[4][2] = {
    {L"ESM6", L"Jun 26"}, {L"NQM6", L"Jun 26"}, {L"CLN6", L"Jul 26"}, {L"GCQ6", L"Aug 26"}};

// Two-line captions; on one line they are too long for the strip, so that the two-line pass wins.
class BenchStrip : public ZTabCtrl {
public:
    void GetTabCaption(int index, std::wstring& line1, std::wstring* line2) override
    {
        line1 = kLines[index][0];
        if (line2)
            *line2 = kLines[index][1];
        else
            line1 += std::wstring(L" ") + kLines[index][1] + L" front month, electronic session";
    }
    void GetTabFallbackCaption(int index, std::wstring& line1, std::wstring* line2) override
    {
        GetTabCaption(index, line1, line2);
    }
    bool HasToolTip(int) override { return false; }
    std::wstring GetToolTipText(int) override { return {}; }
};

struct Scene {
    Scene()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = L"VexaBenchTabOwner";
        RegisterClassW(&wc);  // a class already there stays
        owner = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 420, 60,
                                nullptr, nullptr, nullptr, nullptr);
        strip.SetStyle(ZTabCtrl::MakeStyle(true));
        LOGFONTW font{};
        font.lfHeight = -MulDiv(8, 96, 72);
        SetLogFontFaceName(font, GetTabButtonFontFace());
        strip.SetFont(font);
        strip.Create(0, owner, kStripRect);
        for (int i = 0; i < 4; ++i)
            strip.AddTab();
        for (int i = 0; i < 4; ++i)
            strip.SetThermometer(i, 100 + i, 110, 95, 104 - i, true);
        strip.SelectTab(1, false);
        platform::PumpMessages();
    }
    ~Scene()
    {
        strip.Destroy();
        DestroyWindow(owner);
        platform::PumpMessages();
    }
    // Whether every tab shows two lines, all of them inside the strip.
    bool Ready() const
    {
        for (int i = 0; i < strip.GetItemCount(); ++i)
            if (strip.GetItem(i).text2.empty() || strip.GetItem(i).rect.right > kStripRect.right)
                return false;
        return strip.GetItemCount() == 4;
    }
    // The strip reads its font face when it is made.
    bool textsRegistered = (vexa::bench::RegisterPopupTexts(), true);
    HWND owner = nullptr;
    BenchStrip strip;
};

void BM_PaintTabStrip(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the strip does not show four two-line tabs");
        return;
    }
    for (auto _ : state)
        scene.strip.Invalidate();
}
BENCHMARK(BM_PaintTabStrip);

void BM_PlainPaintOfTheTabStripsPicture(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the strip does not show four two-line tabs");
        return;
    }
    const ZTabButton& button = scene.strip.GetTabButton();
    const HWND window = scene.strip;
    const int width = kStripRect.right - kStripRect.left, height = kStripRect.bottom - kStripRect.top;
    const COLORREF background = scene.strip.GetBackgroundColor();
    for (auto _ : state) {
        const HDC windowDC = GetDC(window);
        const HDC memory = CreateCompatibleDC(windowDC);
        const HBITMAP bitmap = CreateCompatibleBitmap(windowDC, width, height);
        const HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
        const RECT client{0, 0, width, height};
        const COLORREF previousColour = SetBkColor(memory, background);
        ExtTextOutW(memory, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
        SetBkColor(memory, previousColour);
        SetBkMode(memory, TRANSPARENT);
        for (int i = 0; i < 4; ++i) {
            const bool active = i == scene.strip.GetActiveIndex();
            const HGDIOBJ previousFont = SelectObject(
                memory, button.GetFontSlot(active ? ZTabButton::kActiveSmall : ZTabButton::kInactiveSmall).font);
            const RECT tab = scene.strip.GetItem(i).rect;
            const int middle = (tab.top + tab.bottom) / 2;
            RECT first{tab.left + button.GetLeftArea(), tab.top, tab.right - button.GetRightPad(), middle};
            RECT second{first.left, middle, first.right, tab.bottom};
            DrawTextW(memory, kLines[i][0], -1, &first, DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM);
            DrawTextW(memory, kLines[i][1], -1, &second, DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM);
            SelectObject(memory, previousFont);
        }
        BitBlt(windowDC, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previousBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, windowDC);
    }
}
BENCHMARK(BM_PlainPaintOfTheTabStripsPicture);

}  // namespace
