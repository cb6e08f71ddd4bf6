// The noise scene's CPU work per frame: the whole update for layered value noise, and each pattern's image.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "core/input.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "support/headless_gui_context.hpp"

namespace {
// Update with "Fractal" and eight layers; range(0) selects the view (0 flat, 1 terrain with terraces).
void BM_UpdateFractalEightLayers(benchmark::State& state) {
    OpenGuiFrame gui;  // the update asks the GUI about focus, hover and the mouse
    NoiseScene scene;
    scene.noiseType = static_cast<int32_t>(NoiseType::Fractal);
    scene.numLayers = 8;
    scene.mapping = state.range(0) == 1;
    scene.terraceMode = scene.mapping;
    for (auto _ : state) {
        scene.UpdateState();
        benchmark::DoNotOptimize(scene.image[0]);
    }
}
BENCHMARK(BM_UpdateFractalEightLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The image alone for each pattern at the default settings (five layers where layered).
void BM_ComputeImage(benchmark::State& state) {
    NoiseScene scene;
    scene.noiseType = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        scene.ComputeImage();
        benchmark::DoNotOptimize(scene.image[0]);
    }
    state.SetLabel(NOISE_TYPE_LABELS[state.range(0)]);
}
BENCHMARK(BM_ComputeImage)->DenseRange(0, NOISE_TYPE_COUNT - 1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
