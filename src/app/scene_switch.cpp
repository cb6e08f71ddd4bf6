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

void ResetCamera() {
    camera.position = {0, 0, 20};
    camera.front = {0, 0, -1};
    camera.up = {0, 1, 0};
    camera.yaw = 270;
    camera.pitch = 0;
}

namespace {
void ResetLight(Vec3 position, Vec3 front, float near, float far, bool directional) {
    light.position = position;
    light.front = front;
    light.up = {0, 1, 0};
    light.near = near;
    light.far = far;
    light.fov = QUARTER_PI;
    light.markerDistance = 15;
    light.yaw = 270;
    light.pitch = 0;
    light.directional = directional;
}

Scene* ApplyButton(SceneButton button) {
    ResetCamera();
    switch (button) {
        case SceneButton::Model:
            camera.speed = 0.15f;
            ResetLight({1, 1, 1}, {0, 0, -1}, 2, 500, false);
            shadowScene.lightMode = false;
            return &meshScene;
        case SceneButton::Noise:
            camera.speed = 0.3f;
            return &noiseScene;
        case SceneButton::Curve:
            return &curveScene;
        case SceneButton::Shadow:
            camera.speed = 0.15f;
            ResetLight({0, 0, 0}, {0, 0, -1}, 2, 500, true);
            return &shadowScene;
        case SceneButton::Final:
            camera.position = {0, 0, 0};
            camera.speed = 1.0f;
            ResetLight({0, 695, 0}, {0, -700, 0}, 300, 1000, true);
            shadowScene.lightMode = false;
            return &finalScene;
    }
    return &meshScene;
}
}  // namespace

Scene* SwitchScene(SceneButton button) {
    Scene* scene = ApplyButton(button);
    ResetMeshes();
    if (button == SceneButton::Final) finalScene.time = 0;
    return scene;
}
