// The "Noise" scene: a CPU noise image shown flat or as a height-mapped terrain.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "core/scene.hpp"
#include "geometry/mesh_library.hpp"
#include "noise/smooth_method.hpp"
#include "objects/render_object.hpp"
#include "render/math.hpp"

// Item index of the "Noise Type" combo.
enum class NoiseType : int32_t { White = 0, Value, Fractal, Turbulence, Marble, Wood, Gradient };

class NoiseScene : public Scene {
public:
    // ApplyRasterState (filled, no culling), then UpdateState.
    void Update() override;
    // Computes the image, the view matrix, the grid heights and the terrain's turn; no GL calls.
    void UpdateState();
    // The "Value Noise" window, the animation clock, then the object pass: the image on the grid.
    void Draw() override;

    // The steps of Update, in the order it runs them.
    void ComputeImage();
    void UpdateViewAndHeights();
    void UpdateRotation();

    // The steps of Draw that need no GL context.
    void DrawPanels();
    void AdvanceAnimation();
    // Uploads the image and draws the grid; a program without "mvpMat" or "rotMat" ends the process.
    // The texture is kept and refilled from frame to frame; the grid is uploaded, drawn and released like
    // every other mesh.
    void DrawObjectPass();
    // Deletes the kept texture (at shutdown, with the context current).
    void ReleaseGpuObjects();

    // The "Reset" and "Mapping" buttons.
    void ResetSettings();
    void ToggleMapping();

    Mat4 mvp;  // sent as "mvpMat"
    int32_t noiseType = static_cast<int32_t>(NoiseType::Value);
    SmoothMethod smoothMethod = SmoothMethod::Linear;
    // IMAGE_SIZE x IMAGE_SIZE, row-major, row 0 uploaded first; one pixel per vertex of the large grid.
    std::vector<float> image = std::vector<float>(IMAGE_PIXELS, 0.0f);
    GLuint imageTexture = 0;  // the image on the GPU, made by the first draw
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

private:
    void ApplyRasterState() const;
};

extern NoiseScene noiseScene;
