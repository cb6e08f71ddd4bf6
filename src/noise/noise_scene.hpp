// The "Noise" scene: a CPU noise image shown flat or as a height-mapped terrain.
#pragma once

#include <cstdint>
#include <memory>

#include "app/scene.hpp"
#include "noise/smooth_method.hpp"
#include "render/math.hpp"

constexpr int32_t NOISE_IMAGE_SIZE = 512;  // the image matches the 512 x 512-vertex grid, one pixel per vertex
constexpr int32_t NOISE_IMAGE_PIXELS = NOISE_IMAGE_SIZE * NOISE_IMAGE_SIZE;
constexpr int NOISE_OBJECT = 8;  // row of `objects` drawn by this scene; its mesh is the large grid

// Item index of the "Noise Type" combo.
enum class NoiseType : int32_t { White = 0, Value, Fractal, Turbulence, Marble, Wood, Gradient };

class NoiseScene : public Scene {
public:
    // Computes the image, the view matrix, the grid heights and the terrain's turn; draws nothing.
    void Update() override;
    // The "Value Noise" window, the animation clock, then the image on the grid.
    void Draw() override;

    // The steps of Update, in the order it runs them.
    void ComputeImage();
    void UpdateViewAndHeights();
    void UpdateRotation();

    // The steps of Draw that need no GL context.
    void DrawPanel();
    void AdvanceAnimation();
    // Uploads the image and draws the grid; a program without "mvpMat" or "rotMat" ends the process.
    void RenderImage();

    // The "Reset" and "Mapping" buttons.
    void ResetSettings();
    void ToggleMapping();

    Mat4 mvp;  // sent as "mvpMat"
    int32_t noiseType = static_cast<int32_t>(NoiseType::Value);
    int32_t smoothMethod = Linear;
    std::unique_ptr<float[]> image{new float[NOISE_IMAGE_PIXELS]()};  // row-major, row 0 uploaded first
    float frequency = 0.02f;  // lattice units per pixel
    float frequencyMult = 1.8f;
    float amplitudeMult = 0.35f;
    int32_t numLayers = 5;
    bool terraceMode = false;
    int32_t terrace = 5;
    bool mapping = false;  // false: flat view; true: terrain
    bool anim = false;
    float offset = 0.0f;  // added to the sample x; seconds of animation
    float magnify = 1.0f;
};

extern NoiseScene noiseScene;
