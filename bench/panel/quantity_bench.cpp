// The quantity row's two roads against their plain counterparts. A digit typed into the focused
// default-quantity edit, pumped until the shell's executor has the typed quantity and the edit has
// repainted, against the same key into a system edit of the same size, pumped until its repaint
// (target at most 2). A pen flick on a gesture quantity button to its command, against a click on the
// same button (target at most 1.5).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/ratio_reporter.h"
#include "panel/ZDefaultQuantityEdit.h"
#include "panel/ZLeftRightGestureButton.h"
#include "panel/ZQtyControlRow.h"
#include "platform/core/clock.h"
#include "platform/window/window.h"
#include "tools/CGradientControl.h"

#pragma GCC visibility push(hidden)

namespace {

namespace input = platform::input;

constexpr RECT kFieldRect{10, 10, 70, 34};

struct CountingExecutor : IZCommandExecutioner {
    bool Execute(int command, int argument) override
    {
        ++count;
        last = argument;
        return true;
    }
    int count = 0;
    int last = 0;
};

POINT Centre(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A desktop with a parent window for the field or the button; the clock moves on by hand, so that
// no two presses count as a double click.
struct Stage {
    Stage()
    {
        CGradientControl::SetGradientMode(false);
        parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~Stage() { DestroyWindow(parent); }
    LOGFONTW Font() const
    {
        LOGFONTW font{};
        font.lfHeight = -16;
        font.lfWeight = FW_NORMAL;
        wcscpy(font.lfFaceName, L"Tahoma");
        return font;
    }

    platform::ScopedManualClock clock;
    platform::ScopedDesktop desktop;
    HWND parent = nullptr;
    CountingExecutor executor;
};

void BM_TypeIntoQuantityEdit(benchmark::State& state)
{
    Stage stage;
    ZDefaultQuantityEdit edit;
    edit.SetCommand(std::make_unique<ZCommand>(&stage.executor, ZQtyControlRow::kTypedQuantityCommand));
    edit.SetFontScale(FontScale{65, 7, 23});
    edit.Create(ZQtyControlRow::kEditId, stage.parent, kFieldRect);
    edit.SetFont(stage.Font());
    SetFocus(edit.m_hWnd);
    platform::PumpMessages();
    for (auto _ : state) {
        const int commands = stage.executor.count;
        const int paints = platform::PaintCount(edit.m_hWnd);
        input::KeyPress('5');
        platform::PumpMessages();
        if (stage.executor.count != commands + 1 || platform::PaintCount(edit.m_hWnd) == paints) {
            state.SkipWithError("the typed quantity was not sent or not shown");
            break;
        }
    }
}
BENCHMARK(BM_TypeIntoQuantityEdit);

void BM_TypeIntoSystemEdit(benchmark::State& state)
{
    Stage stage;
    const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, kFieldRect.left,
                                      kFieldRect.top, kFieldRect.right - kFieldRect.left,
                                      kFieldRect.bottom - kFieldRect.top, stage.parent, nullptr, nullptr, nullptr);
    const LOGFONTW font = stage.Font();
    const HFONT handle = CreateFontIndirectW(&font);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(handle), FALSE);
    SetFocus(edit);
    platform::PumpMessages();
    for (auto _ : state) {
        const int paints = platform::PaintCount(edit);
        // The digit replaces the text, as four digits make a number in the quantity field.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        input::KeyPress('5');
        platform::PumpMessages();
        if (platform::PaintCount(edit) == paints) {
            state.SkipWithError("the key was not shown");
            break;
        }
    }
    DestroyWindow(edit);
    DeleteObject(handle);
}
BENCHMARK(BM_TypeIntoSystemEdit);

// The gesture button of 10 on a parent window.
struct ButtonStage : Stage {
    ButtonStage()
    {
        button.SetCommand(std::make_unique<ZQtyChangeCommand>(&executor, ZQtyControlRow::kStepCommand, 10, -10));
        button.Create(ZQtyControlRow::kFirstButtonId + 2, parent, RECT{10, 10, 60, 40});
        button.SetText(L"10");
        button.SetFont(Font());
        platform::PumpMessages();
        centre = Centre(button.m_hWnd);
    }
    ~ButtonStage() { button.Destroy(); }

    // Pumps the input and checks that it became the command with the left value.
    bool Stepped(benchmark::State& state, int before)
    {
        platform::AdvanceAndPump(600);
        if (executor.count == before + 1 && executor.last == 10)
            return true;
        state.SkipWithError("the button's command did not run");
        return false;
    }

    ZLeftRightGestureButton button;
    POINT centre{};
};

void BM_FlickQuantityButton(benchmark::State& state)
{
    ButtonStage stage;
    if (!stage.button.HasGestures()) {
        state.SkipWithError("the button has no ink collector");
        return;
    }
    for (auto _ : state) {
        const int before = stage.executor.count;
        input::PenStroke({stage.centre, POINT{stage.centre.x - 30, stage.centre.y}});
        if (!stage.Stepped(state, before))
            break;
    }
}
BENCHMARK(BM_FlickQuantityButton);

void BM_ClickQuantityButton(benchmark::State& state)
{
    ButtonStage stage;
    for (auto _ : state) {
        const int before = stage.executor.count;
        input::Click(stage.centre);
        if (!stage.Stepped(state, before))
            break;
    }
}
BENCHMARK(BM_ClickQuantityButton);

}  // namespace

#pragma GCC visibility pop

int main(int argc, char** argv)
{
    return vexa::bench::RunBenchmarks(argc, argv, [](const vexa::bench::RatioReporter& times) {
        times.PrintRatio("BM_TypeIntoQuantityEdit", "BM_TypeIntoSystemEdit", 2);
        times.PrintRatio("BM_FlickQuantityButton", "BM_ClickQuantityButton", 1.5);
    });
}
