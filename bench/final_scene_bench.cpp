// The final scene's CPU work per frame: track sampling, the environment's noise images and terrain heights,
// and the roller coaster's stages of the update.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "geometry/mesh_library.hpp"
#include "noise/grass_image.hpp"
#include "scenes/final/final_scene.hpp"
#include "support/headless_gui_context.hpp"

namespace {
// The built-in track into about 8,700 samples; the drawing does this twice per frame.
void BM_SampleTrack(benchmark::State& state) {
    FinalScene scene;
    scene.CreateTrack();
    for (auto _ : state) {
        scene.SampleTrack();
        benchmark::DoNotOptimize(scene.samples.data());
    }
    state.SetLabel(std::to_string(scene.samples.size()) + " samples");
}
BENCHMARK(BM_SampleTrack)->Unit(benchmark::kMillisecond);

void BM_AnimatedNoise(benchmark::State& state) {
    FinalScene scene;
    float time = 0;
    for (auto _ : state) {
        FillGrassImage(scene.animatedNoise, time);
        time += 0.01f;
        benchmark::DoNotOptimize(scene.animatedNoise.data());
    }
}
BENCHMARK(BM_AnimatedNoise)->Unit(benchmark::kMillisecond);

void BM_TerrainNoise(benchmark::State& state) {
    FinalScene scene;
    for (auto _ : state) {
        FillTerrainNoise(scene.terrainNoise);
        benchmark::DoNotOptimize(scene.terrainNoise.data());
    }
}
BENCHMARK(BM_TerrainNoise)->Unit(benchmark::kMillisecond);

// 262,144 height writes into the terrain grid.
void BM_TerrainHeights(benchmark::State& state) {
    FinalScene scene;
    FillTerrainNoise(scene.terrainNoise);
    Mesh& terrain = meshes[objects[TERRAIN_OBJECT].meshIndex];
    for (auto _ : state) {
        WriteTerrainHeights(scene.terrainNoise, terrain);
        benchmark::DoNotOptimize(terrain.vertices.data());
    }
}
BENCHMARK(BM_TerrainHeights)->Unit(benchmark::kMillisecond);

// The whole environment stage: both images, the heights, time, sun, moon and light.
void BM_UpdateEnvironment(benchmark::State& state) {
    OpenGuiFrame gui;  // the update asks the GUI about focus, hover and the mouse
    FinalScene scene;
    for (auto _ : state) {
        scene.UpdateEnvironment();
        benchmark::DoNotOptimize(scene.animatedNoise.data());
    }
}
BENCHMARK(BM_UpdateEnvironment)->Unit(benchmark::kMillisecond);

// The coaster's part of one update: markers, picking, the train's step and the six cars, with the camera
// riding along; range(0) = 1 adds the resampling the drawing does before the rails are built.
void BM_CoasterUpdate(benchmark::State& state) {
    OpenGuiFrame gui;  // the update asks the GUI about focus, hover and the mouse
    FinalScene scene;
    scene.CreateTrack();
    scene.rollercoaster = true;
    scene.coasterCam = true;
    for (auto _ : state) {
        if (state.range(0) == 1) scene.SampleTrack();
        for (auto& entry : scene.trackPoints) entry.second.marker.UpdateTransform();
        scene.PickTrackPoint();
        scene.AdvanceTrain();
        scene.PlaceCars();
        scene.ApplyAppearance();
        benchmark::DoNotOptimize(scene.cars.data());
    }
}
BENCHMARK(BM_CoasterUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
