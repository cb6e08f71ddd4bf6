// The "Noise" scene: a CPU noise image shown flat or as a height-mapped terrain.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "core/scene.hpp"
#include "core/try_views.hpp"
#include "geometry/mesh_library.hpp"
#include "noise/smooth_method.hpp"
#include "objects/render_object.hpp"
#include "render/math.hpp"

// Item index of the "Noise Type" combo, and each type's label there, indexed by the type.
enum class NoiseType : int32_t { White = 0, Value, Fractal, Turbulence, Marble, Wood, Gradient };
constexpr int32_t NOISE_TYPE_COUNT = static_cast<int32_t>(NoiseType::Gradient) + 1;
constexpr const char* const NOISE_TYPE_LABELS[] = {"White", "Value", "Fractal", "Turbulence",
                                                   "Marble", "Wood", "Gradient"};
static_assert(std::size(NOISE_TYPE_LABELS) == NOISE_TYPE_COUNT, "one label per noise type");

// The noise controls at start, and after "Reset".
constexpr float START_FREQUENCY = 0.02f;
constexpr float START_FREQUENCY_MULT = 1.8f;
constexpr float START_AMPLITUDE_MULT = 0.35f;
constexpr int32_t START_LAYERS = 5;
constexpr float START_MAGNIFY = 1.0f;
// The camera's speed over the noise image and its terrain.
constexpr float NOISE_CAMERA_SPEED = 0.3f;

class NoiseScene : public Scene {
public:
    // ApplyRasterState (filled, no culling), then UpdateState.
    void Update() override;
    // Computes the image, the view matrix, the grid heights and the terrain's turn; no GL calls.
    void UpdateState();
    // The "Value Noise" window, the animation clock, then the object pass: the image on the grid.
    void Draw() override;
    const char* ProgramPurpose(ProgramId program) const override;

    // The steps of Update, in the order it runs them.
    void ComputeImage();
    void UpdateViewAndHeights();
    void UpdateRotation();

    // The steps of Draw that need no GL context.
    void DrawPanels();
    void AdvanceAnimation();
    // Uploads the image and draws the grid; a program without "mvpMat" or "rotMat" ends the process.
    // The texture is kept and refilled from frame to frame; the grid is uploaded, drawn and released like
    // every other mesh. The flat view with a solid fill draws the grid's corner square instead.
    void DrawObjectPass();
    // Tells the program table that the grid cannot be drawn without both matrices, so that a shader reload
    // which loses one is refused instead of ending the process at the next draw. The texture is made by the
    // first draw.
    void CreateGpuResources() override { RequireProgramUniforms(); }
    void RequireProgramUniforms() const;
    bool DrawsOnSquare() const;
    // Deletes the kept texture (at shutdown, with the context current).
    void ReleaseGpuResources() override;

    // The "Noise" button: the noise camera's speed; the light and its steering stay as they are.
    void Start() override;
    bool TakesKeysBack() const override { return false; }
    // Every setting of the scene back to how the program starts it ("Reset" in the "Try" list).
    // The texture is kept.
    void RestoreStart() override;
    std::vector<PanelRect> PanelRects() const override;
    TryList* Views() override;
    void TurnShownObject(Vec3 angles) override;
    // The "Reset" and "Mapping" buttons.
    void ResetSettings();
    void ToggleMapping();

    Mat4 mvp;  // sent as "mvpMat"
    int32_t noiseType = static_cast<int32_t>(NoiseType::Value);
    SmoothMethod smoothMethod = SmoothMethod::Linear;
    // IMAGE_SIZE x IMAGE_SIZE, row-major, row 0 uploaded first; one pixel per vertex of the large grid.
    std::vector<float> image = std::vector<float>(IMAGE_PIXELS, 0.0f);
    GLuint imageTexture = 0;  // the image on the GPU, made by the first draw
    float frequency = START_FREQUENCY;  // lattice units per pixel
    float frequencyMult = START_FREQUENCY_MULT;
    float amplitudeMult = START_AMPLITUDE_MULT;
    int32_t numLayers = START_LAYERS;
    bool terraceMode = false;
    int32_t terrace = 5;
    bool mapping = false;  // false: flat view; true: terrain
    bool anim = false;
    float offset = 0.0f;  // added to the sample x; seconds of animation
    float magnify = START_MAGNIFY;
    // The flat view with a solid fill shows the image on two triangles; off, on the whole grid (the benchmark
    // measures what it saves).
    bool flatOnSquare = true;
    bool lastDrawOnSquare = false;  // whether the last object pass drew the square

private:
    void ApplyRasterState() const;
};

extern NoiseScene noiseScene;

// The views of the "Try" list at the top of the scene's main window.
TryList& NoiseTryList();
