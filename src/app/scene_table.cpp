// The scene table and everything driven by it: the buttons, the switch with its resets, the names, the
// "Camera" window's presence and the depth-map size. A field a button leaves alone is not written by it.
#include "app/scene_table.hpp"

#include <imgui.h>


#include "core/camera.hpp"
#include "core/text.hpp"
#include "core/widget_layout.hpp"
#include "geometry/mesh_library.hpp"
#include "render/light.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"

namespace {
constexpr float BUTTON_HEIGHT = 50;
constexpr float BUTTON_WIDTH = 100;
constexpr float ROW_BUTTON_WIDTH = 208;  // two buttons and the GUI's default item spacing

// ---- what each button resets, after the camera's place and orientation -----------------

void ResetLight(const LightPreset& preset, bool directional) {
    ApplyLightPreset(preset);
    light.directional = directional;
}

void ModelResets() {
    camera.speed = SHAPE_CAMERA_SPEED;
    ResetLight(MODEL_LIGHT, false);
    shadowScene.lightMode = false;
}

void NoiseResets() { camera.speed = NOISE_CAMERA_SPEED; }

void CurveResets() {}

void ShadowResets() {
    camera.speed = SHAPE_CAMERA_SPEED;
    ResetLight(SHADOW_LIGHT, true);
}

void FinalResets() {
    camera.position = {0, 0, 0};
    camera.speed = WIDE_CAMERA_SPEED;
    ResetLight(FINAL_LIGHT, true);
    shadowScene.lightMode = false;
    finalScene.time = 0;  // the day starts again at noon
}

// ---- depth maps ----------------------------------------------------------------------

DepthMapSize NoDepthMap() { return {}; }
DepthMapSize ShadowDepthMap() { return {shadowScene.mapWidth, shadowScene.mapHeight}; }
DepthMapSize FinalDepthMap() { return {finalScene.depthMapWidth, finalScene.depthMapHeight}; }

std::string NoDrawSummary() { return {}; }
std::string FinalDrawSummary() { return finalScene.DrawSummary(); }

// ---- what "Reset" in the "Try" list restores besides the button's resets -----------------

void RestoreModel() { meshScene.RestoreStart(); }
void RestoreNoise() { noiseScene.RestoreStart(); }
void RestoreCurve() { curveScene.RestoreStart(); }
void RestoreShadow() { shadowScene.RestoreStart(); }
void RestoreFinal() { finalScene.RestoreStart(); }

// ---- the table -----------------------------------------------------------------------

struct SceneEntry {
    const char* name;  // the button's label
    SceneButton button;
    Scene* scene;
    float buttonWidth;
    bool sameLineAfter;  // the next button shares this one's row
    bool usesCamera;
    void (*resets)();
    DepthMapSize (*depthMap)();
    std::string (*drawSummary)();  // what the scene drew in its last frame, for "Stats"
    void (*restoreStart)();
    TryList& (*tryList)();
};

const SceneEntry SCENES[] = {
    {"Model", SceneButton::Model, &meshScene, BUTTON_WIDTH, true, true, ModelResets, NoDepthMap, NoDrawSummary,
     RestoreModel, ModelTryList},
    {"Noise", SceneButton::Noise, &noiseScene, BUTTON_WIDTH, false, true, NoiseResets, NoDepthMap, NoDrawSummary,
     RestoreNoise, NoiseTryList},
    {"Curve", SceneButton::Curve, &curveScene, BUTTON_WIDTH, true, false, CurveResets, NoDepthMap, NoDrawSummary,
     RestoreCurve, CurveTryList},
    {"Shadow", SceneButton::Shadow, &shadowScene, BUTTON_WIDTH, false, true, ShadowResets, ShadowDepthMap,
     NoDrawSummary, RestoreShadow, ShadowTryList},
    {"Final", SceneButton::Final, &finalScene, ROW_BUTTON_WIDTH, false, true, FinalResets, FinalDepthMap,
     FinalDrawSummary, RestoreFinal, FinalTryList},
};

const SceneEntry& EntryOf(SceneButton button) {
    for (const SceneEntry& entry : SCENES)
        if (entry.button == button) return entry;
    return SCENES[0];
}

const SceneEntry* EntryOf(const Scene* scene) {
    for (const SceneEntry& entry : SCENES)
        if (entry.scene == scene) return &entry;
    return nullptr;
}

}  // namespace

Scene* DrawSceneButtonRows(Scene* current) {
    for (const SceneEntry& entry : SCENES) {
        // Not a panel button: a scene switch is not a setting of the starting scene ("--scene" picks it).
        const bool pressed = ImGui::Button(entry.name, ImVec2(entry.buttonWidth, BUTTON_HEIGHT));
        widgetLayout.Record(entry.name);
        if (pressed) current = SwitchScene(entry.button);
        if (entry.sameLineAfter) ImGui::SameLine();
    }
    return current;
}

Scene* SwitchScene(SceneButton button) {
    const SceneEntry& entry = EntryOf(button);
    ResetCamera();
    entry.resets();
    ResetMeshes();
    return entry.scene;
}

void ShareObjectDrawSettings() {
    meshScene.ShareDrawSettings();
    shadowScene.ShareDrawSettings();
    finalScene.ShareDrawSettings();
}

std::optional<SceneButton> FindSceneButton(const std::string& name) {
    for (const SceneEntry& entry : SCENES)
        if (SameIgnoringCase(name, entry.name)) return entry.button;
    return std::nullopt;
}

const char* SceneName(const Scene* scene) {
    const SceneEntry* entry = EntryOf(scene);
    return entry ? entry->name : "Scene";
}

std::string SceneNameList() {
    std::string list;
    for (const SceneEntry& entry : SCENES) list += (list.empty() ? "" : ", ") + std::string(entry.name);
    return list;
}

bool SceneUsesCamera(const Scene* scene) {
    const SceneEntry* entry = EntryOf(scene);
    return !entry || entry->usesCamera;
}

DepthMapSize SceneDepthMapSize(const Scene* scene) {
    const SceneEntry* entry = EntryOf(scene);
    return entry ? entry->depthMap() : DepthMapSize{};
}

std::string SceneDrawSummary(const Scene* scene) {
    const SceneEntry* entry = EntryOf(scene);
    return entry ? entry->drawSummary() : std::string();
}

Scene* RestoreSceneStart(Scene* scene) {
    const SceneEntry* entry = EntryOf(scene);
    if (!entry) return scene;
    entry->restoreStart();
    return SwitchScene(entry->button);
}

TryList& SceneTryList(SceneButton button) { return EntryOf(button).tryList(); }

const char* ButtonLabel(SceneButton button) { return EntryOf(button).name; }
