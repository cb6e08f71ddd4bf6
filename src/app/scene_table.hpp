// The one table of the five scenes: each scene's button (label, place in the "Scene" window), its scene
// object, what pressing the button resets, whether the "Camera" window is shown, and its depth map if any.
#pragma once

#include <optional>
#include <string>

#include "core/scene.hpp"
#include "core/try_views.hpp"

enum class SceneButton { Model, Noise, Curve, Shadow, Final };

// Draws the five buttons in table order (two rows of two, then "Final" as wide as a row); a pressed button
// switches at once, before the next button is drawn. Returns the scene shown from now on.
Scene* DrawSceneButtonRows(Scene* current);

// Applies the button's resets (camera, light, light mode, day time, meshes) and returns its scene.
Scene* SwitchScene(SceneButton button);

// Every scene that draws objects writes its settings into the record DrawObject reads, so a scene also sees
// the others' as they are now (each scene refreshes its own part again before its passes).
void ShareObjectDrawSettings();

// The button whose label matches name, ignoring case ("noise", "NOISE" and "Noise" all name the Noise scene).
std::optional<SceneButton> FindSceneButton(const std::string& name);

// The label of the button that shows scene ("Model", "Noise", ...), or "Scene" for a scene without a button.
const char* SceneName(const Scene* scene);

// The labels of the five buttons, in button order, separated by ", ".
std::string SceneNameList();

// False for a scene that does not look through the camera (the Curve editor): its "Camera" window is hidden.
bool SceneUsesCamera(const Scene* scene);

// The size of the depth map the scene renders from the light, or 0 x 0 for a scene without one.
struct DepthMapSize {
    int width = 0;
    int height = 0;
};
DepthMapSize SceneDepthMapSize(const Scene* scene);

// What the scene drew in its last frame, a line or two for "Stats"; empty for a scene with nothing to add.
std::string SceneDrawSummary(const Scene* scene);

// Returns the scene, its settings, the camera, the light and the meshes to the start (the "Try" list's
// "Reset", and the step before every view). A scene without a button is left alone.
Scene* RestoreSceneStart(Scene* scene);

// The "Try" list of the button's scene.
TryList& SceneTryList(SceneButton button);

// The label of the button ("Model", "Noise", ...).
const char* ButtonLabel(SceneButton button);
