// The "Model" scene: one procedural shape with a light marker, its effects and a grid of copies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/scene.hpp"
#include "core/try_views.hpp"
#include "geometry/mesh_library.hpp"
#include "objects/render_object.hpp"
#include "render/light.hpp"
#include "render/math.hpp"

// Item index of the "Shader Type" combo.
enum class ShaderType : int32_t { None = 0, Shrink = 1, Bezier = 2, Explode = 3, Tessellation = 4, Grass = 5 };

constexpr int SHADER_TYPE_COUNT = 6;
constexpr int32_t MAX_GRID_SIZE = 36;

// The scene's start: the values it starts with, that its resets return to.
constexpr float START_FOG_MIN = 5;
constexpr float START_FOG_MAX = 20;
constexpr float START_SHRINK_SIZE = 0.95f;
constexpr int32_t START_TESS_LEVEL = 1;  // inner and outer
// Where the Model scene starts the light.
constexpr LightPreset MODEL_LIGHT{{1, 1, 1}, {0, 0, -1}, 2, 500};

class MeshScene : public Scene {
public:
    // ApplyRasterState (polygon mode, culling), then UpdateState.
    void Update() override;
    // The object pass (marker and selected object), the four panels, then the grid pass (the copies).
    void Draw() override;
    const char* ProgramPurpose(ProgramId program) const override;

    // Everything Update does besides GL state: mouse rotation, colour, fog, programs, grass image, grid copies.
    void UpdateState();
    // The four GUI windows and their handlers; they draw nothing.
    void DrawPanels();
    // The grid's copies in grid mode, with this frame's controls.
    void DrawGridPass();

    // The "Model" button: the shape camera's speed, the light at its Model place, not directional.
    void Start() override;
    // Every setting of the scene back to how the program starts it ("Reset" in the "Try" list).
    // The rows of the shapes and the light marker too.
    void RestoreStart() override;
    void ShareObjectDrawSettings() const override { ShareDrawSettings(); }
    std::vector<PanelRect> PanelRects() const override;
    TryList* Views() override;
    void TurnShownObject(Vec3 angles) override;

    RenderObject& Selected() { return objects[selected]; }
    ShaderType CurrentShaderType() const { return static_cast<ShaderType>(shaderType); }

    int32_t selected = 1;  // starts on the cube
    bool wireframe = false;
    bool backCull = true;  // "Enable Backcull": while checked, face culling is off
    int32_t gridSize = 5;
    bool gridMode = false;
    bool gridDirty = true;
    bool skipGridDraw = true;
    int32_t stacks = 1;
    int32_t slices = 1;
    float startAngle = 0;
    float endAngle = TWO_PI;
    float meshColor[3] = {1, 1, 1};
    float windTime = 0;
    bool windEffect = false;
    int32_t shaderType = static_cast<int32_t>(ShaderType::None);  // a ShaderType; int for the combo
    std::vector<std::unique_ptr<RenderObject>> gridObjects;
    float fogMin = START_FOG_MIN;
    float fogMax = START_FOG_MAX;
    float fogColor[3] = {0, 0, 0};
    float shrinkSize = START_SHRINK_SIZE;
    int32_t levelInner = START_TESS_LEVEL;
    int32_t levelOuter = START_TESS_LEVEL;
    float explodeAmount = 0;
    bool sphereMode = false;
    std::vector<float> grassNoise = std::vector<float>(IMAGE_PIXELS, 0.0f);

    // Writes the effect controls into the record DrawObject reads (objectDrawSettings.model).
    void ShareDrawSettings() const;

private:
    void ApplyRasterState() const;
    void DrawObjectPass();
    void ModelingWindow();
    void GridControls();
    void TessellationControls();
    void NextMesh();
    void ResetSettings();
    void MeshColorWindow();
    void FogColorWindow();
    void ShaderWindow();
    void ShaderTypeChanged();
    void ResetShaderSettings();
};

extern MeshScene meshScene;

// The views of the "Try" list at the top of the scene's main window.
TryList& ModelTryList();
