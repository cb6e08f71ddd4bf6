// The first-use places of the application's own windows. The left column holds scene switching and the
// camera (and the scenes' small colour pickers); "Stats", in every scene, takes the top of the middle column,
// above every scene's image, and "Shader errors" (only after a failed reload) the bottom of it. The scenes
// place their windows around these (Scene::PanelRects).
#pragma once

#include <vector>

#include "core/panel.hpp"

inline const PanelRect SCENE_WINDOW_RECT{"Scene", {10, 10}, {232, 229}};
inline const PanelRect CAMERA_WINDOW_RECT{"Camera", {10, 672}, {232, 118}};  // sized to its lines, which come and go
inline const PanelRect STATS_WINDOW_RECT{"Stats", {250, 10}, {418, 185}};
// A compiler's log can be long: the window scrolls.
inline const PanelRect SHADER_ERRORS_RECT{"Shader errors", {320, 560}, {360, 230}, true};

// Below "Scene", shown on demand; as tall as its list, up to the "Camera" window.
inline const PanelRect SHADERS_WINDOW_RECT{"Shaders", {10, 246}, {300, 150}};

// All five, for the layout test.
inline std::vector<PanelRect> AppPanelRects() {
    return {SCENE_WINDOW_RECT, CAMERA_WINDOW_RECT, STATS_WINDOW_RECT, SHADER_ERRORS_RECT, SHADERS_WINDOW_RECT};
}
