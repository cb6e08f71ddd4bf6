// The noise scene's CPU work per frame: the whole update for layered value noise, and each pattern's image.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "core/input.hpp"
#include "scenes/noise/noise_scene.hpp"

namespace {
// The update asks the GUI about focus, hover and the mouse: one open GUI frame without a window serves.
class GuiFrame {
public:
    GuiFrame() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(WINDOW_WIDTH, WINDOW_HEIGHT);
        io.IniFilename = nullptr;
        unsigned char* pixels;
        int width, height;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::NewFrame();
    }
    ~GuiFrame() { ImGui::DestroyContext(); }
};

// Update with "Fractal" and eight layers; range(0) selects the view (0 flat, 1 terrain with terraces).
void BM_UpdateFractalEightLayers(benchmark::State& state) {
    GuiFrame gui;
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
    const char* names[] = {"White", "Value", "Fractal", "Turbulence", "Marble", "Wood", "Gradient"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_ComputeImage)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
