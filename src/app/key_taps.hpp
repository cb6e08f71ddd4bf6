// Keeps a key that is pressed and released between two frames down for exactly one frame.
#pragma once

#include <bitset>

struct GLFWwindow;

// The GUI reads the keyboard once per frame, from the state the key events left behind, so a tap that
// starts and ends between two frames would never be seen as down. KeyTaps follows the key events itself
// and, at the start of each GUI frame, shows the GUI every key that is held or was pressed since the last
// frame as down. A tap is thus down for exactly one frame and up in the next; a second tap that arrives
// while the first is shown waits one frame, so two quick taps stay two presses.
class KeyTaps {
public:
    static constexpr int KeyCount = 512;  // the size of the GUI's key-state array

    // Records a key event (GLFW key code and action).
    void OnKey(int key, int action);
    // Call once per frame before the GUI starts its frame; keysDown is the GUI's key-state array.
    void Apply(bool (&keysDown)[KeyCount]);

private:
    std::bitset<KeyCount> held;                   // down now, as the last event for the key said
    std::bitset<KeyCount> pressedSinceLastFrame;  // pressed (and perhaps released again) since then
    std::bitset<KeyCount> shownForTap;            // shown down last frame only because of a tap
};

// The program's key record, fed by the window's key callback.
extern KeyTaps keyTaps;

// Installs the callback that feeds keyTaps. Call before the GUI's GLFW back-end installs its own
// callbacks: the back-end then passes every key event on to this one.
void InstallKeyTapCallback(GLFWwindow* window);
