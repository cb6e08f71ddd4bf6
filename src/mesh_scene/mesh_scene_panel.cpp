// The "Model" scene's drawing and its four windows: modeling controls, mesh colour, fog colour, shader effects.
//
// Contents: camera presets -- Draw -- "Procedural Modeling" -- "Mesh Color" / "Fog Color" -- shader window
#include <imgui.h>

#include "app/camera.hpp"
#include "app/gui_layout.hpp"
#include "app/scene_switch.hpp"
#include "geometry/mesh_library.hpp"
#include "mesh_scene/draw_object.hpp"
#include "mesh_scene/mesh_scene.hpp"
#include "render/light.hpp"

namespace {
// Typed values beyond a slider's range would give broken meshes or huge allocations.
constexpr ImGuiSliderFlags SLIDER_FLAGS = ImGuiSliderFlags_AlwaysClamp;
const ImVec2 BUTTON_SIZE(100, 50);
constexpr float LABEL_WIDTH = 92;  // room for the longest label ("Fog Max Dist") beside each widget

constexpr int32_t TORUS_OBJECT = 5;
constexpr int32_t LAST_BOX_OBJECT = 1;  // plane and cube take fewer subdivisions than the round shapes
constexpr int32_t MARKER_DISTANCE = 15;
constexpr int32_t EXPLODE_MARKER_DISTANCE = 30;  // clear of the exploded pieces
constexpr int32_t GRID_MARKER_DISTANCE_PER_CELL = 15;
constexpr float DEFAULT_FOG_MIN = 5;
constexpr float DEFAULT_FOG_MAX = 20;
constexpr float GRID_FOG_MAX = 150;

// ---- camera presets -----------------------------------------------------------

// The grid needs the camera farther back, and faster, than the single shape.
void GridOnPreset() {
    ResetCamera();
    camera.position = {0, 0, 100};
    camera.speed = 1.0f;
}

void GridOffPreset() {
    ResetCamera();
    camera.speed = 0.15f;
}

bool SliderFloat(const char* label, float* value, float min, float max) {
    return ImGui::SliderFloat(label, value, min, max, "%.3f", SLIDER_FLAGS);
}

bool SliderInt(const char* label, int32_t* value, int32_t min, int32_t max) {
    return ImGui::SliderInt(label, value, min, max, "%d", SLIDER_FLAGS);
}
}  // namespace

// ---- Draw ------------------------------------------------------------------------

void MeshScene::Draw() {
    RenderObjects();
    BuildPanels(DrawObject);
}

// The marker and the selected object show the state from before this frame's controls.
void MeshScene::RenderObjects() {
    camera.Update();
    light.UpdateMarker();
    RenderObject& marker = objects[LIGHT_MARKER_OBJECT];
    marker.toon = Selected().toon;
    marker.fog = Selected().fog;
    DrawObject(marker, &light.markerMvp);
    Selected().UpdateTransform();
    DrawObject(Selected(), &camera.mvp);
}

void MeshScene::BuildPanels(ObjectDrawer drawCopy) {
    ModelingWindow(drawCopy);
    MeshColorWindow();
    FogColorWindow();
    ShaderWindow();
}

// ---- "Procedural Modeling" -----------------------------------------------------------

void MeshScene::ModelingWindow(ObjectDrawer drawCopy) {
    BeginPanel("Procedural Modeling");
    ImGui::PushItemWidth(-LABEL_WIDTH);
    ImGui::Checkbox("Wireframe Mode", &wireframe);
    ImGui::Checkbox("Enable Backcull", &backCull);
    ImGui::Checkbox("Toon Shading", &Selected().toon);
    ImGui::Checkbox("Apply Fog", &Selected().fog);
    if (ImGui::Checkbox("Grid Mode", &gridMode)) {
        if (gridMode) {
            GridOnPreset();
            Selected().angles = {0, 0, 0};
            light.markerDistance = gridSize * GRID_MARKER_DISTANCE_PER_CELL;
            fogMin = 0;
            fogMax = GRID_FOG_MAX;
            skipGridDraw = true;
        } else {
            GridOffPreset();
            fogMin = DEFAULT_FOG_MIN;
            fogMax = DEFAULT_FOG_MAX;
        }
    }
    if (gridMode)
        GridControls(drawCopy);
    else
        TessellationControls();

    SliderFloat("light.x", &light.position.x, -1, 1);
    SliderFloat("light.y", &light.position.y, -1, 1);
    SliderFloat("light.z", &light.position.z, -1, 1);
    if (ImGui::Button("Meshes", BUTTON_SIZE)) NextMesh();
    ImGui::SameLine(0, -1);
    if (ImGui::Button("Reset", BUTTON_SIZE)) ResetView();
    ImGui::PopItemWidth();
    ImGui::End();
}

// The selected shape follows its sliders every frame (one frame later on screen).
void MeshScene::TessellationControls() {
    const bool box = selected <= LAST_BOX_OBJECT;
    const int32_t minimum = box ? 1 : 4;
    const int32_t maximum = box ? 32 : 64;
    SliderInt("Stacks", &stacks, minimum, maximum);
    SliderInt("Slices", &slices, minimum, maximum);
    if (selected == TORUS_OBJECT) {
        SliderFloat("Start Angle", &startAngle, 0, endAngle - SIXTEENTH_PI);
        SliderFloat("End Angle", &endAngle, startAngle + SIXTEENTH_PI, TWO_PI);
    }
    SliderFloat("Fog Min Dist", &fogMin, 0, 20);
    SliderFloat("Fog Max Dist", &fogMax, 0, 20);
    RegenerateMesh(selected, stacks, slices, startAngle, endAngle);
}

// Copies take the selected object's look at draw time; they appear from the frame after grid mode is on.
void MeshScene::GridControls(ObjectDrawer drawCopy) {
    if (SliderInt("Grid Size", &gridSize, 1, MAX_GRID_SIZE)) {
        gridDirty = true;
        light.markerDistance = gridSize * GRID_MARKER_DISTANCE_PER_CELL;
    }
    SliderFloat("Fog Min Dist", &fogMin, 0, GRID_FOG_MAX);
    SliderFloat("Fog Max Dist", &fogMax, 0, GRID_FOG_MAX);
    if (!skipGridDraw) {
        const RenderObject& original = Selected();
        for (const std::unique_ptr<RenderObject>& copy : gridObjects) {
            copy->toon = original.toon;
            copy->fog = original.fog;
            copy->color = original.color;
            copy->programIndex = original.programIndex;
            copy->primitive = original.primitive;
            drawCopy(*copy, &camera.mvp);
        }
    }
    skipGridDraw = false;
}

void MeshScene::NextMesh() {
    selected = (selected + 1) % SCENE_OBJECT_COUNT;
    RenderObject& object = Selected();
    // In grass mode every object is green; the user's colour stays what it was.
    if (CurrentShaderType() != ShaderType::Grass) {
        meshColor[0] = object.color.x;
        meshColor[1] = object.color.y;
        meshColor[2] = object.color.z;
    }
    if (gridMode) object.angles = {0, 0, 0};
    stacks = object.stacks;
    slices = object.slices;
    startAngle = object.startAngle;
    endAngle = object.endAngle;
    gridDirty = true;
}

// Leaves grid mode without its preset, so the camera keeps its speed.
void MeshScene::ResetView() {
    fogMin = DEFAULT_FOG_MIN;
    fogMax = DEFAULT_FOG_MAX;
    ResetCamera();
    Selected().angles = {0, 0, 0};
    fogColor[0] = fogColor[1] = fogColor[2] = 0;
    gridMode = false;
    light.markerDistance = MARKER_DISTANCE;
    gridDirty = true;
}

// ---- "Mesh Color" / "Fog Color" --------------------------------------------------------

void MeshScene::MeshColorWindow() {
    BeginPanel("Mesh Color");
    if (ImGui::ColorEdit3("Color", meshColor, 0)) gridDirty = true;
    ImGui::End();
}

void MeshScene::FogColorWindow() {
    BeginPanel("Fog Color");
    ImGui::ColorEdit3("Color", fogColor, 0);
    ImGui::End();
}

// ---- "Geometry/Tessellation Shader" ------------------------------------------------------

void MeshScene::ShaderWindow() {
    static const char* const SHADER_TYPE_NAMES[SHADER_TYPE_COUNT] = {"None",    "Shrink",       "Bezier",
                                                                     "Explode", "Tessellation", "Grass"};
    BeginPanel("Geometry/Tessellation Shader");
    ImGui::PushItemWidth(-LABEL_WIDTH);
    if (ImGui::Combo("Shader Type", &shaderType, SHADER_TYPE_NAMES, SHADER_TYPE_COUNT, -1)) ShaderTypeChanged();
    switch (CurrentShaderType()) {
        case ShaderType::Shrink:
            SliderFloat("Size", &shrinkSize, 0, 1);
            break;
        case ShaderType::Explode:
            SliderFloat("amount", &explodeAmount, 0, 2);
            light.markerDistance = EXPLODE_MARKER_DISTANCE;
            break;
        case ShaderType::Tessellation:
            SliderInt("Level Inner", &levelInner, 1, 32);
            SliderInt("Level Outer", &levelOuter, 1, 32);
            SliderFloat("Size", &shrinkSize, 0, 1);
            ImGui::Checkbox("Sphere Mode", &sphereMode);
            break;
        case ShaderType::Grass:
            SliderInt("Level Inner", &levelInner, 1, 32);
            SliderInt("Level Outer", &levelOuter, 1, 32);
            ImGui::Checkbox("Wind Effect", &windEffect);
            break;
        default:
            break;
    }
    if (ImGui::Button("Reset", BUTTON_SIZE)) ResetShaderSettings();
    ImGui::PopItemWidth();
    ImGui::End();
}

// Programs and primitives follow in the next update; the colour is restored here when leaving grass.
void MeshScene::ShaderTypeChanged() {
    if (CurrentShaderType() != ShaderType::Explode) light.markerDistance = MARKER_DISTANCE;
    if (CurrentShaderType() == ShaderType::Grass) return;
    for (int32_t i = 0; i < SCENE_OBJECT_COUNT; ++i) {
        objects[i].color.x = meshColor[0];
        objects[i].color.y = meshColor[1];
        objects[i].color.z = meshColor[2];
    }
}

void MeshScene::ResetShaderSettings() {
    shrinkSize = 0.95f;
    levelOuter = 1;
    explodeAmount = 0;
    levelInner = 1;
    sphereMode = true;
    windEffect = false;
}
