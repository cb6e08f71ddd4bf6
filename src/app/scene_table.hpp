// The one table of the scenes: each row is a scene button's label, its place in the "Scene" window and the
// scene it shows. Everything else about a scene the application asks through the Scene interface
// (core/scene.hpp); adding a scene is its folder and a row here.
#pragma once

#include <optional>
#include <string>

#include "core/scene.hpp"
#include "core/try_views.hpp"

enum class SceneButton { Model, Noise, Curve, Shadow, Final };

// Draws the buttons in table order (two rows of two, then "Final" as wide as a row); a pressed button
// switches at once, before the next button is drawn. Returns the scene shown from now on.
Scene* DrawSceneButtonRows(Scene* current);

// Applies the button's resets (the camera's place, the scene's Start, the keys back to the camera unless the
// scene keeps their steering, the meshes) and returns its scene.
Scene* SwitchScene(SceneButton button);

// [SECTION] hooks asked of every scene of the table, in table order

// Each scene's GPU resources, made at start-up (context current) and released at shutdown.
void CreateSceneGpuResources();
void ReleaseSceneGpuResources();
// Every scene writes its part of the record DrawObject reads, so a scene also sees the others' as they are now
// (each scene refreshes its own part again before its passes).
void ShareObjectDrawSettings();
// True while some scene has the keys and the mouse steer the light (the Shadow scene's "Light Mode").
bool KeysSteerLight();

// [SECTION] names

// The button whose label matches name, ignoring case ("noise", "NOISE" and "Noise" all name the Noise scene).
std::optional<SceneButton> FindSceneButton(const std::string& name);

// The label of the button that shows scene ("Model", "Noise", ...), or "Scene" for a scene without a button.
const char* SceneName(const Scene* scene);

// The labels of the buttons, in button order, separated by ", ".
std::string SceneNameList();

// The label of the button ("Model", "Noise", ...).
const char* ButtonLabel(SceneButton button);

// The scene the button shows.
Scene* SceneOf(SceneButton button);

// [SECTION] start and views

// Returns the scene, its settings, the camera, the light and the meshes to the start (the "Try" list's
// "Reset", and the step before every view). A scene without a button is left alone.
Scene* RestoreSceneStart(Scene* scene);

// The "Try" list of the button's scene (an empty list for a scene without one).
TryList& SceneTryList(SceneButton button);
