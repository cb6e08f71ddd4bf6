// Key taps shorter than a frame: recorded from the key callback, shown to the GUI for one frame.
#include "app/key_taps.hpp"

#include <GLFW/glfw3.h>

KeyTaps keyTaps;

void KeyTaps::OnKey(int key, int action) {
    if (key < 0 || key >= KeyCount) return;
    if (action == GLFW_PRESS) {
        held.set(key);
        pressedSinceLastFrame.set(key);
    } else if (action == GLFW_RELEASE) {
        held.reset(key);
    }
}

void KeyTaps::Apply(bool (&keysDown)[KeyCount]) {
    std::bitset<KeyCount> pressedForNextFrame;
    for (int key = 0; key < KeyCount; ++key) {
        bool down = held[key] || pressedSinceLastFrame[key];
        if (shownForTap[key] && pressedSinceLastFrame[key]) {
            down = false;  // the last tap's release comes first; the new press shows next frame
            pressedForNextFrame.set(key);
        }
        keysDown[key] = down;
        shownForTap[key] = down && !held[key];
    }
    pressedSinceLastFrame = pressedForNextFrame;
}

namespace {
void RecordKey(GLFWwindow*, int key, int, int action, int) { keyTaps.OnKey(key, action); }
}  // namespace

void InstallKeyTapCallback(GLFWwindow* window) { glfwSetKeyCallback(window, RecordKey); }
