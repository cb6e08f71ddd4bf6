// The size of the world: the camera's and the light's model matrices scale every scene by WORLD_SCALE, so
// a scene's unit is ten units of the view.
#pragma once

constexpr float WORLD_SCALE = 10;
