// Cost of the noise generators: construction and a 512 x 512 image as the noise scenes fill it per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "geometry/mesh_library.hpp"
#include "noise/lattice.hpp"
#include "noise/perlin_noise.hpp"
#include "noise/value_noise.hpp"

namespace {
constexpr int kImageSide = IMAGE_SIZE;
constexpr float kFrequency = 0.05f;  // a typical pattern scale: a few lattice cells across the image

void BM_ValueNoise2DConstruct(benchmark::State& state) {
    for (auto _ : state) {
        ValueNoise2D noise;
        benchmark::DoNotOptimize(noise.permutation);
    }
}
BENCHMARK(BM_ValueNoise2DConstruct)->Unit(benchmark::kMicrosecond);

void BM_PerlinNoiseConstruct(benchmark::State& state) {
    for (auto _ : state) {
        PerlinNoise noise(NOISE_SEED);
        benchmark::DoNotOptimize(noise.permutation);
    }
}
BENCHMARK(BM_PerlinNoiseConstruct)->Unit(benchmark::kMicrosecond);

// One layer per range step: amplitude halves and frequency doubles, as in the fractal patterns.
void BM_ValueNoise2DImage(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    const ValueNoise2D noise;
    std::vector<float> image(kImageSide * kImageSide);
    for (auto _ : state) {
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x) {
                float sum = 0, frequency = kFrequency, amplitude = 1;
                for (int l = 0; l < layers; ++l) {
                    sum += noise.eval(x * frequency, y * frequency) * amplitude;
                    frequency *= 2;
                    amplitude *= 0.5f;
                }
                image[y * kImageSide + x] = sum;
            }
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_ValueNoise2DImage)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_PerlinNoiseImage(benchmark::State& state) {
    const PerlinNoise noise(NOISE_SEED);
    std::vector<float> image(kImageSide * kImageSide);
    for (auto _ : state) {
        for (int y = 0; y < kImageSide; ++y)
            for (int x = 0; x < kImageSide; ++x)
                image[y * kImageSide + x] = (noise.eval(x * kFrequency, y * kFrequency, 0.5f) + 1) * 0.5f;
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_PerlinNoiseImage)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
