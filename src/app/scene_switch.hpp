// The scene buttons: each re-points the current scene and resets the camera, light and meshes it starts from.
#pragma once

#include "app/scene.hpp"

enum class SceneButton { Model, Noise, Curve, Shadow, Final };

// Applies the button's resets (camera, light, light mode, day time, meshes) and returns its scene.
Scene* SwitchScene(SceneButton button);
