// The input state: window size and mouse globals, the GUI's mouse gate, the y-up position, drag-to-rotate
// and the key index of the polled keys.
#include "core/input.hpp"

#include <imgui.h>

// Turns ImGui's mouse and key state into y-up positions, rotation angles and key indices.
// RecordMousePosition stores the position that DragToRotate later subtracts from the current one,
// so it must run after the drag is read: recorded first, both deltas would be zero. Everything
// reads ImGui's IO, so an ImGui context must exist.
int32_t windowWidth = WINDOW_WIDTH;
int32_t windowHeight = WINDOW_HEIGHT;
double lastMouseX = 0;
double lastMouseY = 0;

// ---- mouse --------------------------------------------------------------------------

bool MouseDeltaIsValid() {
    // Undoes the flip made when recording, because ImGui checks positions in its own y-down
    // coordinates.
    const ImVec2 last(static_cast<float>(lastMouseX), static_cast<float>(windowHeight - lastMouseY));
    return ImGui::IsMousePosValid() && ImGui::IsMousePosValid(&last);
}

void RecordMousePosition() {
    const Vec2 mouse = MousePixelsYUp();  // flipped in single precision
    lastMouseX = mouse.x;
    lastMouseY = mouse.y;
}

bool GuiLeavesMouseToScene() { return !ImGui::GetIO().WantCaptureMouse; }

Vec2 MousePixelsYUp() {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    return {mouse.x, static_cast<float>(windowHeight) - mouse.y};
}

void DragToRotate(Vec3& angles, float yawSign) {
    const ImGuiIO& io = ImGui::GetIO();
    if (GuiLeavesMouseToScene() && ImGui::IsMouseDown(0) && MouseDeltaIsValid()) {
        const float dx = static_cast<float>(static_cast<double>(io.MousePos.x) - lastMouseX);
        const float dy =
            static_cast<float>(static_cast<double>(windowHeight) - static_cast<double>(io.MousePos.y) - lastMouseY);
        if (dx != 0 || dy != 0) {
            // Dragging up 50 pixels gives dy = 50 and lowers angles.x by 0.5 radian.
            angles.x -= dy / MOUSE_PIXELS_PER_RADIAN;
            angles.y += yawSign * dx / MOUSE_PIXELS_PER_RADIAN;
        }
    }
    // Outside the drag test, so the wheel turns the scene without a button held; one step adds 0.2
    // radian.
    angles.z += io.MouseWheel / WHEEL_STEPS_PER_RADIAN;
}

// ---- keys ---------------------------------------------------------------------------

bool TypingInTextField() { return ImGui::GetIO().WantTextInput; }

int KeyIndex(Key key) {
    const ImGuiIO& io = ImGui::GetIO();
    switch (key) {
        case Key::Enter: return io.KeyMap[ImGuiKey_Enter];
        case Key::Escape: return io.KeyMap[ImGuiKey_Escape];
        case Key::Space: return io.KeyMap[ImGuiKey_Space];
        case Key::Left: return io.KeyMap[ImGuiKey_LeftArrow];
        case Key::Up: return io.KeyMap[ImGuiKey_UpArrow];
        case Key::Right: return io.KeyMap[ImGuiKey_RightArrow];
        case Key::Down: return io.KeyMap[ImGuiKey_DownArrow];
        // A follows seven named keys, so it is 7 and 7 + 58 = 65; adding a named key before A
        // changes this offset.
        default: return static_cast<int>(key) + 58;  // A..Z are the GLFW codes 65..90
    }
}
