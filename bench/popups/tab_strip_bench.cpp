// Painting the tab strip against a plain paint of the same picture. The strip holds four two-line tabs
// in the gradient style, each with a thermometer; an iteration invalidates it and lets one WM_PAINT
// draw it. The baseline makes a memory DC and a bitmap of the strip's client size, fills the client area,
// and for each tab fills its face, its border's four runs and its thermometer (the bar's outline, the
// parts above and below the close, the open marker's three columns), draws its two caption lines with
// DrawText in the font the strip draws them with (the two-line fit of the tab's height), and copies the
// bitmap to the strip's window with BitBlt. (The baseline once drew the captions in the smaller font of
// the button's font slots and left out the faces, borders and thermometers: less than the picture.) The
// binary's main prints the ratio after the run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// The font a two-line caption of that height is drawn in: the small font's face scaled so that two
// lines and the gap fill the height, as the tab button fits it.
HFONT TwoLineCaptionFont(HDC dc, HFONT small, int height, int gap)
{
    LOGFONTW description{};
    if (!GetObjectW(small, sizeof description, &description))
        return nullptr;
    constexpr LONG kProbe = -400;
    description.lfHeight = kProbe;
    const HFONT probe = CreateFontIndirectW(&description);
    const HGDIOBJ previous = SelectObject(dc, probe);
    OUTLINETEXTMETRICW metrics{};
    metrics.otmSize = sizeof metrics;
    const int ascent = GetOutlineTextMetricsW(dc, sizeof metrics, &metrics) ? metrics.otmAscent : 0;
    SelectObject(dc, previous);
    DeleteObject(probe);
    if (ascent <= 0)
        return nullptr;
    description.lfHeight = static_cast<LONG>((height - gap) * 0.5 / ascent * kProbe);
    return CreateFontIndirectW(&description);
}

void BM_PlainPaintOfTheTabStripsPicture(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) {
        state.SkipWithError("the strip does not show four two-line tabs");
        return;
    }
    const ZTabButton& button = scene.strip.GetTabButton();
    const ZTabStyle& style = scene.strip.GetStyle();
    const HWND window = scene.strip;
    const int width = kStripRect.right - kStripRect.left, height = kStripRect.bottom - kStripRect.top;
    const COLORREF background = scene.strip.GetBackgroundColor();
    // Each tab's face, caption lines and font, border runs and thermometer, worked out once.
    struct Tab {
        RECT face, first, second;
        HFONT font;
        RECT runs[4];
        RECT thermometer[6];
    };
    std::vector<Tab> tabs;
    {
        const HDC screen = GetDC(window);
        for (int i = 0; i < 4; ++i) {
            const bool active = i == scene.strip.GetActiveIndex();
            const RECT rect = scene.strip.GetItem(i).rect;
            const int extra = active ? button.GetActiveExtra() : 0;
            Tab t{};
            t.face = RECT{rect.left + 1, rect.top + (active ? style.activeMarginTop : style.inactiveMarginTop),
                          rect.right - 1, rect.bottom};
            const RECT& f = t.face;
            const int top = f.top + style.twoLineInset + extra, bottom = f.bottom - style.twoLineInset;
            const int middle = (top + bottom) / 2;
            t.first = RECT{f.left + button.GetLeftArea(), top, f.right - button.GetRightPad(), middle};
            t.second = RECT{t.first.left, middle, t.first.right, bottom};
            t.font = TwoLineCaptionFont(
                screen, button.GetFontSlot(active ? ZTabButton::kActiveSmall : ZTabButton::kInactiveSmall).font,
                bottom - top, style.twoLineGap);
            t.runs[0] = RECT{f.left - 1, f.top, f.left, f.bottom};
            t.runs[1] = RECT{f.left + 1, f.top - 1, f.right - 1, f.top};
            t.runs[2] = RECT{f.left + 1, f.top - 2, f.right - 1, f.top - 1};
            t.runs[3] = RECT{f.right, f.top, f.right + 1, f.bottom};
            const int x = f.left + style.thermometerInsetX, y = f.top + style.thermometerInsetY + extra;
            const int h = f.bottom - f.top - 2 * style.thermometerInsetY - extra - 1, bar = 5, close = h / 2;
            t.thermometer[0] = RECT{x, y, x + bar, y + h + 1};
            t.thermometer[1] = RECT{x + 1, y + 1, x + bar - 1, y + close};
            t.thermometer[2] = RECT{x + 1, y + close + 1, x + bar - 1, y + h};
            for (int k = 0; k < 3; ++k)
                t.thermometer[3 + k] = RECT{x + k, y + close - 2 + k, x + k + 1, y + close + 3 - k};
            tabs.push_back(t);
        }
        ReleaseDC(window, screen);
    }
    for (const Tab& t : tabs)
        if (!t.font)
            return state.SkipWithError("no two-line caption font");
    const COLORREF colours[3] = {RGB(200, 200, 210), RGB(90, 90, 100), RGB(40, 160, 60)};
    const auto fill = [](HDC dc, const RECT& r, COLORREF colour) {
        SetBkColor(dc, colour);
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, L"", 0, nullptr);
    };
    for (auto _ : state) {
        const HDC windowDC = GetDC(window);
        const HDC memory = CreateCompatibleDC(windowDC);
        const HBITMAP bitmap = CreateCompatibleBitmap(windowDC, width, height);
        const HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
        const RECT client{0, 0, width, height};
        const COLORREF previousColour = GetBkColor(memory);
        fill(memory, client, background);
        SetBkMode(memory, TRANSPARENT);
        for (int i = 0; i < 4; ++i) {
            const Tab& t = tabs[static_cast<std::size_t>(i)];
            fill(memory, t.face, colours[0]);
            for (const RECT& run : t.runs)
                fill(memory, run, colours[1]);
            for (int k = 0; k < 6; ++k)
                fill(memory, t.thermometer[k], colours[k == 0 ? 1 : 2]);
            const HGDIOBJ previousFont = SelectObject(memory, t.font);
            RECT first = t.first, second = t.second;
            DrawTextW(memory, kLines[i][0], -1, &first, DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM);
            DrawTextW(memory, kLines[i][1], -1, &second, DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM);
            SelectObject(memory, previousFont);
        }
        SetBkColor(memory, previousColour);
        BitBlt(windowDC, 0, 0, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previousBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, windowDC);
    }
    for (const Tab& t : tabs)
        DeleteObject(t.font);
}
BENCHMARK(BM_PlainPaintOfTheTabStripsPicture);

}  // namespace
