// The drawing layer against the memory operations it should cost about as much as: FillRect of a 400 x
// 1000 surface against memset, BitBlt SRCCOPY against memcpy, and a ladder's text load (60 rows x 9
// cells x 6 glyphs at 12 px) with a warm glyph cache. A screen DC made to measure (GetDC(nullptr),
// GetDeviceCaps, ReleaseDC) while a window paints against a memory DC made for the same. Prints the
// ratios after the run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/support/ratio_reporter.h"
#include "platform/gdi/gdi.h"
#include "platform/text/fonts.h"
#include "platform/window/window.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 1000;

struct Surface32 {
    Surface32()
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Surface32()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void BM_FillRect(benchmark::State& state)
{
    Surface32 s;
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        FillRect(s.dc, &all, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
}
BENCHMARK(BM_FillRect);

void BM_Memset(benchmark::State& state)
{
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kWidth * kHeight));
    for (auto _ : state) {
        std::memset(pixels.data(), 0x1e, pixels.size() * 4);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset);

void BM_BitBlt(benchmark::State& state)
{
    Surface32 src, dst;
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BitBlt);

void BM_Memcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> a(static_cast<size_t>(kWidth * kHeight)), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy);

void DrawLadderText(HDC dc)
{
    static const wchar_t* const kCells[] = {L"1234.5", L"  5000", L"987.25", L"+12.75", L" 42 ms", L"BUY 10"};
    for (int row = 0; row < 60; ++row)
        for (int cell = 0; cell < 9; ++cell)
            TextOutW(dc, cell * 44, row * 16, kCells[(row + cell) % 6], 6);
}

void BM_LadderText(benchmark::State& state)
{
    Surface32 s;
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    std::wcsncpy(lf.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(s.dc, font);
    SetBkMode(s.dc, TRANSPARENT);
    DrawLadderText(s.dc);  // warms the glyph cache
    for (auto _ : state) {
        DrawLadderText(s.dc);
        benchmark::ClobberMemory();
    }
    SelectObject(s.dc, old);
    DeleteObject(font);
}
BENCHMARK(BM_LadderText)->Unit(benchmark::kMicrosecond);

// A screen DC taken to measure while a window's DC is open, as a paint that measures through the screen
// does: the desktop has a change to compose all the while.
void BM_ScreenDcCaps(benchmark::State& state)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = L"VexaScreenDcBench";
    RegisterClassW(&wc);  // a class already there stays
    const HWND window = CreateWindowExW(0, L"VexaScreenDcBench", L"", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400,
                                        nullptr, nullptr, nullptr, nullptr);
    platform::PumpMessages();
    HDC painting = GetDC(window);
    for (auto _ : state) {
        HDC screen = GetDC(nullptr);
        benchmark::DoNotOptimize(GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
    }
    ReleaseDC(window, painting);
    DestroyWindow(window);
}
BENCHMARK(BM_ScreenDcCaps);

void BM_MemoryDcCaps(benchmark::State& state)
{
    for (auto _ : state) {
        HDC memory = CreateCompatibleDC(nullptr);
        benchmark::DoNotOptimize(GetDeviceCaps(memory, LOGPIXELSY));
        DeleteDC(memory);
    }
}
BENCHMARK(BM_MemoryDcCaps);

}  // namespace

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_FillRect", "BM_Memset", 2.0);
        times.PrintRatio("BM_BitBlt", "BM_Memcpy", 2.0);
        times.PrintMilliseconds("ladder text, warm cache", "BM_LadderText", 1.0);
        times.PrintRatio("BM_ScreenDcCaps", "BM_MemoryDcCaps", 3.0);
    });
}
