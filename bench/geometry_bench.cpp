// Cost of building shapes and of the mesh library's start-up, reset and per-frame regeneration.
#include <benchmark/benchmark.h>

#include <string>

#include "geometry/mesh_library.hpp"
#include "geometry/shapes.hpp"
#include "objects/render_object.hpp"
#include "render/math.hpp"

namespace {
void BM_BuildDefaultMeshes(benchmark::State& state) {
    for (auto _ : state) {
        BuildDefaultMeshes();
        benchmark::DoNotOptimize(meshes[9].vertices.data());
    }
}
BENCHMARK(BM_BuildDefaultMeshes)->Unit(benchmark::kMillisecond);

// What every scene button costs: both 512 x 512 planes rebuilt and copied into the existing storage.
void BM_ResetMeshes(benchmark::State& state) {
    for (auto _ : state) {
        ResetMeshes();
        benchmark::DoNotOptimize(meshes[9].vertices.data());
    }
}
BENCHMARK(BM_ResetMeshes)->Unit(benchmark::kMillisecond);

// The mesh scene regenerates its selected shape every frame; 64 x 64 is the slider maximum.
void BM_RegenerateMeshAtSliderMaximum(benchmark::State& state) {
    const int object = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RegenerateMesh(object, 64, 64, 0, TWO_PI);
        benchmark::DoNotOptimize(meshes[object].indices.data());
    }
    state.SetLabel(std::to_string(meshes[object].indexCount / 3) + " triangles");
    ResetMeshes();
}
BENCHMARK(BM_RegenerateMeshAtSliderMaximum)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

template <typename Build>
void RunShape(benchmark::State& state, Build build) {
    for (auto _ : state) {
        Mesh mesh = build();
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}

// The default size of each shape in the library.
void BM_MakePlane1x1(benchmark::State& s) {
    RunShape(s, [] { return MakePlane(1, 1); });
}
void BM_MakeCube1x1(benchmark::State& s) {
    RunShape(s, [] { return MakeCube(1, 1); });
}
void BM_MakeSphere32x32(benchmark::State& s) {
    RunShape(s, [] { return MakeSphere(32, 32); });
}
void BM_MakeCylinder16x32(benchmark::State& s) {
    RunShape(s, [] { return MakeCylinder(16, 32); });
}
void BM_MakeCone16x32(benchmark::State& s) {
    RunShape(s, [] { return MakeCone(16, 32); });
}
void BM_MakeTorus16x32(benchmark::State& s) {
    RunShape(s, [] { return MakeTorus(16, 32, 0, TWO_PI); });
}
void BM_MakeIcosahedron(benchmark::State& s) {
    RunShape(s, [] { return MakeIcosahedron(); });
}
void BM_MakePlane511x511(benchmark::State& s) {
    RunShape(s, [] { return MakePlane(511, 511); });
}
BENCHMARK(BM_MakePlane1x1);
BENCHMARK(BM_MakeCube1x1);
BENCHMARK(BM_MakeSphere32x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeCylinder16x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeCone16x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeTorus16x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeIcosahedron);
BENCHMARK(BM_MakePlane511x511)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
