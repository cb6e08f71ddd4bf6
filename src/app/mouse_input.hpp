// The mouse as the scenes read it: who owns it (the GUI or the scene), where it is with y up, and the
// drag-to-rotate control of the Model and Noise scenes.
#pragma once

#include "curves/vec2.hpp"
#include "render/math.hpp"

// True when no GUI window has focus and none is under the mouse: clicks and drags then belong to the scene.
// Focus is asked first, then hover.
bool GuiLeavesMouseToScene();

// The GUI mouse position in window pixels from the left and from the bottom edge, in single precision
// (windowHeight - GUI y), read fresh at every call.
Vec2 MousePixelsYUp();

// A left-button drag over the scene (the GUI leaves it the mouse, the button is down, this and last frame's
// positions are known) turns `angles`: vertical movement about x (up turns toward -x), horizontal movement
// about y in the direction of yawSign (+1 or -1), MOUSE_PIXELS_PER_RADIAN pixels per radian. The deltas are
// taken in double precision against lastMouseX / lastMouseY and rounded to float. The wheel turns about z,
// WHEEL_STEPS_PER_RADIAN steps per radian, wherever the mouse is.
constexpr float MOUSE_PIXELS_PER_RADIAN = 100.0f;
constexpr float WHEEL_STEPS_PER_RADIAN = 5.0f;
void DragToRotate(Vec3& angles, float yawSign);
