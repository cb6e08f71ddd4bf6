// The per-frame steering of the camera and of the light by the keys and the mouse. The Shadow scene's
// "Light Mode" hands both from the camera to the light; this is the one place outside that scene that reads it.
#pragma once

#include "render/math.hpp"

// Movement shared by the camera and the light: six keys along front, right and y, a fixed step per frame;
// none while a GUI text field takes the typing.
void MoveWithKeys(Vec3& position, const Vec3& front, const Vec3& up, float speed);
// Mouse look shared by the camera and the light: turns yaw/pitch by the mouse delta and returns the new front.
Vec3 LookWithMouse(float& yaw, float& pitch);

// Space toggles mouse look (not while typing into a text field); outside light mode the keys move the camera
// and the mouse turns it.
void UpdateCameraControl();
// In light mode the keys move the light and the mouse turns it; always refreshes its frustum bounds.
void UpdateLightControl();
