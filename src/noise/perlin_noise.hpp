// 3D gradient noise with the sixteen gradients of improved Perlin noise; results centred on 0.
#pragma once

#include <cstdint>
#include <vector>

#include "noise/smooth_method.hpp"
#include "render/math.hpp"

class PerlinNoise {
public:
    explicit PerlinNoise(const uint32_t& seed);
    virtual ~PerlinNoise() = default;

    // Exactly 0 at integer points; users map it to [0, 1] with (n + 1) * 0.5.
    float eval(float x, float y, float z) const;
    float eval(const Vec3& p) const { return eval(p.x, p.y, p.z); }
    // out[i x xs.size() + j] = eval(xs[j], 0, zs[i]), to the last bit, with the work that depends on x alone
    // or z alone done once per column or row, and the corners at y = 1 (weighted 0) left out.
    void evalAtZeroY(const std::vector<float>& xs, const std::vector<float>& zs, float* out) const;

    int32_t permutation[512];           // entries 256..511 repeat 0..255
    SmoothMethod smoothMethod = SmoothMethod::SmoothStep;  // written directly by users between construction and eval
};
