// Window size and last mouse position globals.
#include "app/window_globals.hpp"

#include <imgui.h>

#include "app/mouse_input.hpp"

int32_t windowWidth = WINDOW_WIDTH;
int32_t windowHeight = WINDOW_HEIGHT;
double lastMouseX = 0;
double lastMouseY = 0;

bool MouseDeltaIsValid() {
    const ImVec2 last(static_cast<float>(lastMouseX), static_cast<float>(windowHeight - lastMouseY));
    return ImGui::IsMousePosValid() && ImGui::IsMousePosValid(&last);
}

void RecordMousePosition() {
    const Vec2 mouse = MousePixelsYUp();  // flipped in single precision
    lastMouseX = mouse.x;
    lastMouseY = mouse.y;
}
