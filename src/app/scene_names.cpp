// Scene names in button order and their lookup in both directions.
#include "app/scene_names.hpp"

#include <cctype>

#include "curves/curve_scene.hpp"
#include "final_scene/final_scene.hpp"
#include "mesh_scene/mesh_scene.hpp"
#include "noise/noise_scene.hpp"
#include "shadows/shadow_scene.hpp"

namespace {
// Ties each label to its button and its scene object in one table, which the lookups search from
// the top in either direction. The row order is also the order of the printed list, so a new scene
// needs just one row in the right place.
struct NamedScene {
    const char* name;
    SceneButton button;
    const Scene* scene;
};

const NamedScene SCENES[] = {
    {"Model", SceneButton::Model, &meshScene},   {"Noise", SceneButton::Noise, &noiseScene},
    {"Curve", SceneButton::Curve, &curveScene},  {"Shadow", SceneButton::Shadow, &shadowScene},
    {"Final", SceneButton::Final, &finalScene},
};

bool SameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together, so neither "Mod" nor "Models" matches "Model".
    return i == a.size() && b[i] == '\0';
}
}  // namespace

std::optional<SceneButton> FindSceneButton(const std::string& name) {
    for (const NamedScene& entry : SCENES)
        if (SameIgnoringCase(name, entry.name)) return entry.button;
    return std::nullopt;
}

const char* SceneName(const Scene* scene) {
    // Compares addresses, so a null pointer matches no row and gets the fallback name.
    for (const NamedScene& entry : SCENES)
        if (entry.scene == scene) return entry.name;
    return "Scene";
}

std::string SceneNameList() {
    std::string list;
    for (const NamedScene& entry : SCENES) list += (list.empty() ? "" : ", ") + std::string(entry.name);
    return list;
}
