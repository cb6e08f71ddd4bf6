// The per-frame steering of the camera and of the light by the keys and the mouse. A scene that steers the
// light (the Shadow scene's "Light Mode", Scene::SteersLight) hands both from the camera to the light.
#pragma once

#include "render/math.hpp"

// Movement shared by the camera and the light: six keys along front, right and y, `step` per frame; none
// while a GUI text field takes the typing.
void MoveWithKeys(Vec3& position, const Vec3& front, const Vec3& up, float step);

// "Steady speed" (the "Camera" window's box, off at start): the camera and the light move, per second, the
// distance they would move at 60 frames per second, so steering answers the same on a slow machine. A frame
// counts for at most a quarter of a second, so that one stalled frame does not throw the view away.
extern bool steadySpeed;
constexpr float STEADY_FRAME_RATE = 60;
constexpr float LONGEST_STEADY_FRAME = 0.25f;  // seconds
// The distance a held key moves this frame: `speed` itself, or with `steady`, speed x 60 x the frame's
// seconds (at most LONGEST_STEADY_FRAME).
float StepLength(float speed, float frameSeconds, bool steady);
// Mouse look shared by the camera and the light: turns yaw/pitch by the mouse delta and returns the new front.
Vec3 LookWithMouse(float& yaw, float& pitch);

// Space toggles mouse look (not while typing into a text field); outside light mode the keys move the camera
// and the mouse turns it.
void UpdateCameraControl();
// In light mode the keys move the light and the mouse turns it; always refreshes its frustum bounds.
void UpdateLightControl();
