// Scene names as the "Scene" window's buttons show them, for the command line and screenshot file names.
#pragma once

#include <optional>
#include <string>

#include "app/scene.hpp"
#include "app/scene_switch.hpp"

// The button whose label matches name, ignoring case ("noise", "NOISE" and "Noise" all name the Noise scene).
std::optional<SceneButton> FindSceneButton(const std::string& name);

// The label of the button that shows scene ("Model", "Noise", ...), or "Scene" for a scene without a button.
const char* SceneName(const Scene* scene);

// The labels of the five buttons, in button order, separated by ", ".
std::string SceneNameList();
