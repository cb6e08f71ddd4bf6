// The seven noise patterns of the noise scene, computed into its 512 x 512 image.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "noise/lattice.hpp"
#include "noise/perlin_noise.hpp"
#include "noise/unit_float.hpp"
#include "noise/value_noise.hpp"
#include "scenes/noise/noise_scene.hpp"

namespace {
constexpr float MARBLE_NOISE_COLUMNS = 100.0f;  // how far, in columns, one unit of layered noise shifts a stripe
constexpr float MARBLE_PERIOD = 200.0f;         // columns per stripe where the noise is even
constexpr float WOOD_RINGS = 10.0f;             // rings per unit of noise

// Calls pixelValue(x, y, column) for every pixel, row by row, with the pixel's sample point.
template <typename PixelValue>
void FillPixels(NoiseScene& scene, PixelValue pixelValue) {
    std::vector<float>& image = scene.image;
    for (int32_t i = 0; i < IMAGE_SIZE; ++i)
        for (int32_t j = 0; j < IMAGE_SIZE; ++j) {
            const float x = static_cast<float>(j) * scene.frequency + scene.offset;
            const float y = static_cast<float>(i) * scene.frequency;
            image[i * IMAGE_SIZE + j] = pixelValue(x, y, j);
        }
}

// numLayers octaves of layer(V(x, y)): every further octave samples frequencyMult times farther out (the
// animation offset included, so higher octaves scroll faster) with amplitudeMult times the weight.
template <typename Layer>
float LayeredSum(const NoiseScene& scene, const ValueNoise2D& noise, float x, float y, Layer layer) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    for (int32_t layerIndex = 0; layerIndex < scene.numLayers; ++layerIndex) {
        sum += layer(noise.eval(x, y)) * amplitude;
        x *= scene.frequencyMult;
        y *= scene.frequencyMult;
        amplitude *= scene.amplitudeMult;
    }
    return sum;
}

// The layer shapes, as function objects so the layered loop inlines them.
struct Plain {
    float operator()(float v) const { return v; }
};
struct Folded {  // turbulence: the distance from mid-grey, doubled
    float operator()(float v) const { return std::fabs(2.0f * v - 1.0f); }
};

// Scales the image so that its brightest pixel is exactly 1. An image that is black everywhere (no layer
// added anything) stays black instead of turning into 0 / 0.
void NormaliseByMaximum(float* image) {
    float maximum = 0.0f;
    for (int32_t k = 0; k < IMAGE_PIXELS; ++k) maximum = std::max(maximum, image[k]);
    if (maximum <= 0.0f) return;
    for (int32_t k = 0; k < IMAGE_PIXELS; ++k) image[k] /= maximum;
}

// The same draws every frame: a fresh engine with the fixed seed.
void FillWhite(float* image) {
    std::mt19937 engine(NOISE_SEED);
    for (int32_t k = 0; k < IMAGE_PIXELS; ++k) image[k] = unitFloat(engine);
}

template <typename Layer>
void FillLayered(NoiseScene& scene, const ValueNoise2D& noise, Layer layer) {
    FillPixels(scene, [&](float x, float y, int32_t) { return LayeredSum(scene, noise, x, y, layer); });
    NormaliseByMaximum(scene.image.data());
}

// Stripes along the columns, bent by the layered noise.
void FillMarble(NoiseScene& scene, const ValueNoise2D& noise) {
    FillPixels(scene, [&](float x, float y, int32_t column) {
        const float s = LayeredSum(scene, noise, x, y, Plain{});
        const float phase = (s * MARBLE_NOISE_COLUMNS + static_cast<float>(column)) * 2.0f * PI / MARBLE_PERIOD;
        return (std::sin(phase) + 1.0f) * 0.5f;
    });
}

// The fractional part of amplified noise: concentric rings around the noise's extremes.
void FillWood(NoiseScene& scene, const ValueNoise2D& noise) {
    FillPixels(scene, [&](float x, float y, int32_t) {
        const float g = noise.eval(x, y) * WOOD_RINGS;
        return g - std::trunc(g);
    });
}

// A horizontal slice (y = 0) through the 3D gradient noise, mapped to [0, 1].
void FillGradient(NoiseScene& scene, const PerlinNoise& noise) {
    FillPixels(scene, [&](float x, float y, int32_t) { return (noise.eval(x, 0.0f, y) + 1.0f) * 0.5f; });
}
}  // namespace

void NoiseScene::ComputeImage() {
    std::fill(image.begin(), image.end(), 0.0f);
    ValueNoise2D valueNoise;
    PerlinNoise gradientNoise(NOISE_SEED);
    valueNoise.smoothMethod = smoothMethod;
    gradientNoise.smoothMethod = smoothMethod;

    switch (static_cast<NoiseType>(noiseType)) {
        case NoiseType::White: FillWhite(image.data()); break;
        case NoiseType::Value:
            FillPixels(*this, [&](float x, float y, int32_t) { return valueNoise.eval(x, y); });
            break;
        case NoiseType::Fractal: FillLayered(*this, valueNoise, Plain{}); break;
        case NoiseType::Turbulence: FillLayered(*this, valueNoise, Folded{}); break;
        case NoiseType::Marble: FillMarble(*this, valueNoise); break;
        case NoiseType::Wood: FillWood(*this, valueNoise); break;
        case NoiseType::Gradient: FillGradient(*this, gradientNoise); break;
    }
}
