// Values each scene button writes; a field a button leaves alone is not written by it.
#include "app/scene_switch.hpp"

#include "app/camera.hpp"
#include "curves/curve_scene.hpp"
#include "final_scene/final_scene.hpp"
#include "geometry/mesh_library.hpp"
#include "mesh_scene/mesh_scene.hpp"
#include "noise/noise_scene.hpp"
#include "render/light.hpp"
#include "shadows/shadow_scene.hpp"

namespace {
// Writes a button's settings into the shared camera, light and shadow scene, then returns the
// scene to show. The camera reset comes first so that a case can override it, and the light
// direction mode is set after its preset so that it has the last word.
void ResetLight(const LightPreset& preset, bool directional) {
    ApplyLightPreset(preset);
    light.directional = directional;
}

Scene* ApplyButton(SceneButton button) {
    ResetCamera();
    switch (button) {
        case SceneButton::Model:
            camera.speed = 0.15f;
            ResetLight(MODEL_LIGHT, false);
            shadowScene.lightMode = false;
            return &meshScene;
        case SceneButton::Noise:
            camera.speed = 0.3f;
            // The light is not touched here or for the curve scene, so both keep what the previous
            // scene left.
            return &noiseScene;
        case SceneButton::Curve:
            return &curveScene;
        case SceneButton::Shadow:
            camera.speed = 0.15f;
            ResetLight(SHADOW_LIGHT, true);
            return &shadowScene;
        case SceneButton::Final:
            camera.position = {0, 0, 0};
            camera.speed = 1.0f;
            ResetLight(FINAL_LIGHT, true);
            shadowScene.lightMode = false;
            return &finalScene;
    }
    // Reached only by a value outside the enumeration.
    return &meshScene;
}
}  // namespace

Scene* SwitchScene(SceneButton button) {
    Scene* scene = ApplyButton(button);
    ResetMeshes();
    // Pressing the button again while this scene is showing also restarts its time.
    if (button == SceneButton::Final) finalScene.time = 0;
    return scene;
}
