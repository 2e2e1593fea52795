// Opening the symbol editor against what a plain popup of the same picture costs: Show of "ESZ4" over
// a 400 x 300 parent, pumped until its first frame is painted, then Cancel; the baseline creates, shows,
// paints and destroys a WS_POPUP of the editor's final size holding a single-line EDIT with the same
// text, shaped and framed as the editor is: a window region of the rounded rectangle and the rounded
// frame drawn on its paint. (The baseline once left the shape and the frame out, which are a third of
// the editor's drawing: other work than the editor's.) The binary's main prints the ratio after the run.
#include <benchmark/benchmark.h>

#include "bench/popups/popup_bench_texts.h"
#include "platform/controls/controls.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "popups/edit/ZPopupEdit.h"

namespace {

constexpr const wchar_t* kText = L"ESZ4";

constexpr int kCorner = 20;  // the editor's rounded corners

// A visible top-level window of a class that does the default processing.
HWND MakeWindow(DWORD style, RECT r, HWND owner)
{
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = L"VexaBenchWindow";
        return RegisterClassW(&wc);
    }();
    (void)atom;
    return CreateWindowExW(0, L"VexaBenchWindow", L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner,
                           nullptr, nullptr, nullptr);
}

// The plain popup's paint: the background, then the rounded frame.
LRESULT CALLBACK FramedPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    RoundRect(dc, 0, 0, client.right - 1, client.bottom - 1, kCorner, kCorner);
    EndPaint(hwnd, &paint);
    return 0;
}

HWND MakeFramedPopup(RECT r, HWND owner)
{
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = FramedPopupProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"VexaBenchFramedPopup";
        return RegisterClassW(&wc);
    }();
    (void)atom;
    const HWND popup = CreateWindowExW(WS_EX_TOPMOST, L"VexaBenchFramedPopup", L"", WS_POPUP, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr, nullptr);
    SetWindowRgn(popup, CreateRoundRectRgn(0, 0, r.right - r.left, r.bottom - r.top, kCorner, kCorner), TRUE);
    return popup;
}

struct Scene {
    Scene()
    {
        vexa::bench::RegisterPopupTexts();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400}, nullptr);
        editor = ZPopupEdit::CreateForSymbol(parent, L"");
        platform::PumpMessages();
    }
    ~Scene()
    {
        editor.reset();
        DestroyWindow(parent);
        platform::PumpMessages();
    }
    // The editor's rectangle on the screen once it shows the text.
    RECT EditorRect()
    {
        RECT shown{};
        editor->ResizeSignal().connect([&](const RECT&, const RECT& r) { shown = r; });
        editor->Show(kText);
        platform::PumpMessages();
        editor->Cancel();
        editor->ResizeSignal().disconnect_all_slots();
        return shown;
    }
    HWND parent = nullptr;
    std::unique_ptr<ZPopupEdit> editor;
};

void BM_ShowSymbolEditor(benchmark::State& state)
{
    Scene scene;
    if (!scene.editor) {
        state.SkipWithError("the editor could not be made");
        return;
    }
    for (auto _ : state) {
        scene.editor->Show(kText);
        platform::PumpMessages();
        if (!scene.editor->IsOpen()) {
            state.SkipWithError("the editor did not open");
            return;
        }
        scene.editor->Cancel();
    }
}
BENCHMARK(BM_ShowSymbolEditor);

void BM_PlainPopupWithEdit(benchmark::State& state)
{
    Scene scene;
    const RECT r = scene.EditorRect();
    if (IsRectEmpty(&r)) {
        state.SkipWithError("the editor was never placed");
        return;
    }
    for (auto _ : state) {
        const HWND popup = MakeFramedPopup(r, scene.parent);
        const HWND edit = CreateWindowExW(0, WC_EDITW, kText, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 6, 6,
                                          r.right - r.left - 12, r.bottom - r.top - 12, popup, nullptr, nullptr,
                                          nullptr);
        ShowWindow(popup, SW_SHOW);
        SetFocus(edit);
        platform::PumpMessages();
        DestroyWindow(popup);
    }
}
BENCHMARK(BM_PlainPopupWithEdit);

}  // namespace
