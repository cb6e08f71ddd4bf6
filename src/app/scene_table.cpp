// The scene table and everything driven by it: the buttons, the switch with its resets and the hooks the
// application asks of every scene. This is the one file outside a scene's folder that names its object.
#include "app/scene_table.hpp"

#include <imgui.h>

#include "core/camera.hpp"
#include "core/text.hpp"
#include "core/widget_layout.hpp"
#include "geometry/mesh_library.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"

namespace {
constexpr float BUTTON_HEIGHT = 50;
constexpr float BUTTON_WIDTH = 100;
constexpr float ROW_BUTTON_WIDTH = 208;  // two buttons and the GUI's default item spacing

struct SceneRow {
    const char* label;
    SceneButton button;
    float buttonWidth;
    bool sameLineAfter;  // the next button shares this one's row
    Scene* scene;
};

const SceneRow SCENES[] = {
    {"Model", SceneButton::Model, BUTTON_WIDTH, true, &meshScene},
    {"Noise", SceneButton::Noise, BUTTON_WIDTH, false, &noiseScene},
    {"Curve", SceneButton::Curve, BUTTON_WIDTH, true, &curveScene},
    {"Shadow", SceneButton::Shadow, BUTTON_WIDTH, false, &shadowScene},
    {"Final", SceneButton::Final, ROW_BUTTON_WIDTH, false, &finalScene},
};

const SceneRow& RowOf(SceneButton button) {
    for (const SceneRow& row : SCENES)
        if (row.button == button) return row;
    return SCENES[0];
}

const SceneRow* RowOf(const Scene* scene) {
    for (const SceneRow& row : SCENES)
        if (row.scene == scene) return &row;
    return nullptr;
}
}  // namespace

Scene* DrawSceneButtonRows(Scene* current) {
    for (const SceneRow& row : SCENES) {
        // Not a panel button: a scene switch is not a setting of the starting scene ("--scene" picks it).
        const bool pressed = ImGui::Button(row.label, ImVec2(row.buttonWidth, BUTTON_HEIGHT));
        widgetLayout.Record(row.label);
        if (pressed) current = SwitchScene(row.button);
        if (row.sameLineAfter) ImGui::SameLine();
    }
    return current;
}

Scene* SwitchScene(SceneButton button) {
    Scene* scene = RowOf(button).scene;
    ResetCamera();
    scene->Start();
    if (scene->TakesKeysBack())
        for (const SceneRow& row : SCENES) row.scene->ReturnKeysToCamera();
    ResetMeshes();
    return scene;
}

// ---- hooks asked of every scene ----------------------------------------------------------

void CreateSceneGpuResources() {
    for (const SceneRow& row : SCENES) row.scene->CreateGpuResources();
}

void ReleaseSceneGpuResources() {
    for (const SceneRow& row : SCENES) row.scene->ReleaseGpuResources();
}

void ShareObjectDrawSettings() {
    for (const SceneRow& row : SCENES) row.scene->ShareObjectDrawSettings();
}

bool KeysSteerLight() {
    for (const SceneRow& row : SCENES)
        if (row.scene->SteersLight()) return true;
    return false;
}

// ---- names -----------------------------------------------------------------------------

std::optional<SceneButton> FindSceneButton(const std::string& name) {
    for (const SceneRow& row : SCENES)
        if (SameIgnoringCase(name, row.label)) return row.button;
    return std::nullopt;
}

const char* SceneName(const Scene* scene) {
    const SceneRow* row = RowOf(scene);
    return row ? row->label : "Scene";
}

std::string SceneNameList() {
    std::string list;
    for (const SceneRow& row : SCENES) list += (list.empty() ? "" : ", ") + std::string(row.label);
    return list;
}

const char* ButtonLabel(SceneButton button) { return RowOf(button).label; }

Scene* SceneOf(SceneButton button) { return RowOf(button).scene; }

// ---- start and views ---------------------------------------------------------------------

Scene* RestoreSceneStart(Scene* scene) {
    const SceneRow* row = RowOf(scene);
    if (!row) return scene;
    scene->RestoreStart();
    return SwitchScene(row->button);
}

TryList& SceneTryList(SceneButton button) {
    static TryList none;
    TryList* list = SceneOf(button)->Views();
    return list ? *list : none;
}
