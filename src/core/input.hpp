// The input state every scene reads: the window's size, the mouse (who owns it, where it is with y up, last
// frame's position, drag-to-rotate) and the keys polled through the GUI layer.
#pragma once

#include <cstdint>

#include "curves/vec2.hpp"
#include "render/math.hpp"

// ---- window -------------------------------------------------------------------------

// The window's fixed size in pixels; the program never resizes it.
constexpr int32_t WINDOW_WIDTH = 1000;
constexpr int32_t WINDOW_HEIGHT = 800;

extern int32_t windowWidth;   // WINDOW_WIDTH
extern int32_t windowHeight;  // WINDOW_HEIGHT

// ---- mouse --------------------------------------------------------------------------

// The GUI mouse position recorded after the current scene's update, y measured up from the bottom edge.
extern double lastMouseX;
extern double lastMouseY;

// False while this frame's or the last frame's mouse position is unknown (the pointer left the window):
// a delta against the GUI's "no position" value would be enormous.
bool MouseDeltaIsValid();

// Records the GUI mouse position into lastMouseX / lastMouseY (y flipped to grow upward).
void RecordMousePosition();

// True when the GUI does not want the mouse (its capture flag, worked out by the GUI's new frame): the pointer
// is over no window, no popup is open and no button held now went down on a window. A click or drag then
// belongs to the scene, even while a window keeps the focus from an earlier click, so the first click in the
// picture after using a panel acts; a click on a window goes only to the window.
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

// ---- keys ---------------------------------------------------------------------------

// Keys polled through the GUI layer.
enum class Key : int {
    Enter = 0, Escape, Space, Left, Up, Right, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};

// The GUI key index of a key: key-map entries for the named keys, GLFW key codes for the letters.
int KeyIndex(Key key);

// True while a GUI text field has the keyboard focus: what is typed then goes to the field only, so keys
// that steer (movement, Space) must be left alone.
bool TypingInTextField();
