// Window size and the previous frame's mouse position, shared by every scene.
#pragma once

#include <cstdint>

// The window's fixed size in pixels; the program never resizes it.
constexpr int32_t WINDOW_WIDTH = 1000;
constexpr int32_t WINDOW_HEIGHT = 800;

extern int32_t windowWidth;   // WINDOW_WIDTH
extern int32_t windowHeight;  // WINDOW_HEIGHT
// The GUI mouse position recorded after the current scene's update, y measured up from the bottom edge.
extern double lastMouseX;
extern double lastMouseY;

// False while this frame's or the last frame's mouse position is unknown (the pointer left the window):
// a delta against the GUI's "no position" value would be enormous.
bool MouseDeltaIsValid();

// Records the GUI mouse position into lastMouseX / lastMouseY (y flipped to grow upward).
void RecordMousePosition();
