// What picking a "Try" view applies: its settings, then its camera, light and turn, as one list for the control
// script.
#pragma once

#include <vector>

#include "core/control_script.hpp"
#include "core/scene.hpp"
#include "core/try_views.hpp"

// In order: the view's settings, then a step that places the camera, the light and the shown object's turn
// (Scene::TurnShownObject) when the view holds any of them.
std::vector<ControlSetting> ViewSteps(Scene& scene, const TryView& view);
