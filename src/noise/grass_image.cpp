// The grass image from the fixed-seed gradient noise.
#include "noise/grass_image.hpp"

#include "geometry/mesh_library.hpp"
#include "noise/lattice.hpp"
#include "noise/perlin_noise.hpp"

namespace {
// One lattice cell spans about 100 texels: texel 250 samples near 2.5, halfway through cell 2.
constexpr float GRASS_NOISE_STEP = 0.01f;  // noise units per texel
}  // namespace

void FillGrassImage(std::vector<float>& image, float windTime, bool byRowsAndColumns) {
    // Both paths write by index or raw pointer and never grow the vector.
    image.resize(IMAGE_PIXELS);
    PerlinNoise noise(NOISE_SEED);
    // Quintic maps 0 to 0, so evalAtZeroY can take its short path.
    noise.smoothMethod = SmoothMethod::Quintic;
    if (!byRowsAndColumns) {
        for (int i = 0; i < IMAGE_SIZE; ++i)
            for (int j = 0; j < IMAGE_SIZE; ++j)
                image[i * IMAGE_SIZE + j] = (noise.eval(static_cast<float>(j) * GRASS_NOISE_STEP + windTime, 0,
                                                        static_cast<float>(i) * GRASS_NOISE_STEP) + 1) * 0.5f;
        return;
    }
    std::vector<float> xs(IMAGE_SIZE), zs(IMAGE_SIZE);
    for (int k = 0; k < IMAGE_SIZE; ++k) {
        // Keep this expression identical to the per-pixel loop's, or the two images differ in
        // rounding.
        xs[k] = static_cast<float>(k) * GRASS_NOISE_STEP + windTime;
        zs[k] = static_cast<float>(k) * GRASS_NOISE_STEP;
    }
    noise.evalAtZeroY(xs, zs, image.data());
    // Noise 0, as at lattice points, becomes 0.5.
    for (float& value : image) value = (value + 1) * 0.5f;
}
