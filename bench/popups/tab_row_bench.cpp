// The tab row on every depth update: its OnDomData with the total volume shown and unchanged (the
// field's refresh and the row's two width checks), pumped until the field has repainted, against the
// total-volume field's own SetText with the same text, pumped the same way. The binary's main prints
// the ratio after the run.
#include <benchmark/benchmark.h>

#include "bench/popups/popup_bench_hub.h"
#include "bench/popups/popup_bench_texts.h"
#include "popups/ZTabControlRow.h"
#include "resources/library/Fonts.h"

namespace {

// The row in a shown window, fed by the hub, with a total volume of 123456.
struct RowScene {
    RowScene()
    {
        vexa::bench::RegisterPopupTexts();
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 420, 60, nullptr, nullptr, nullptr,
                                 nullptr);
        row.Create(1, window, RECT{0, 0, 400, 40});
        row.Init(&base.hub, &base.hub, nullptr, nullptr, false);
        row.SetDataProvider(&base.hub);
        LOGFONTW font{};
        font.lfHeight = -13;
        SetLogFontFaceName(font, GetTabRowFontFace());
        row.SetFont(font);
        row.Move(RECT{0, 0, 400, 40});
        ZVolumeMap volumes;
        volumes.totalVolume = 123456;
        base.hub.OnVolumeData(volumes, true, true);
        row.OnVolumeData(volumes, true, true);
        platform::PumpMessages();
    }
    ~RowScene()
    {
        row.Destroy();
        DestroyWindow(window);
    }
    bool IsReady() { return row.GetVolumeField().GetText() == L"123456" && IsWindowVisible(row.GetVolumeField()); }

    vexa::bench::PopupBenchHub base;
    HWND window = nullptr;
    ZTabControlRow row;
    ZDOMDataEx depth;
};

void BM_TabRowDepthUpdate(benchmark::State& state)
{
    RowScene scene;
    if (!scene.IsReady()) {
        state.SkipWithError("the row shows no total volume");
        return;
    }
    for (auto _ : state) {
        scene.row.OnDomData(scene.depth);
        platform::PumpMessages();
    }
}
BENCHMARK(BM_TabRowDepthUpdate)->Unit(benchmark::kMicrosecond);

void BM_VolumeFieldSetText(benchmark::State& state)
{
    RowScene scene;
    if (!scene.IsReady()) {
        state.SkipWithError("the row shows no total volume");
        return;
    }
    CTotalVolumeField& field = scene.row.GetVolumeField();
    for (auto _ : state) {
        field.SetText(L"123456");
        platform::PumpMessages();
    }
}
BENCHMARK(BM_VolumeFieldSetText)->Unit(benchmark::kMicrosecond);

}  // namespace
