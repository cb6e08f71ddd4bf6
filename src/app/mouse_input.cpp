// The scene's view of the mouse: the GUI gate, the y-up position and drag-to-rotate.
#include "app/mouse_input.hpp"

#include <imgui.h>

#include "app/window_globals.hpp"

bool GuiLeavesMouseToScene() {
    return !ImGui::IsWindowFocused(ImGuiFocusedFlags_AnyWindow) &&
           !ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow);
}

Vec2 MousePixelsYUp() {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // ImGui counts y down from the top edge: in a window 800 high, 100 becomes 700.
    return {mouse.x, static_cast<float>(windowHeight) - mouse.y};
}

void DragToRotate(Vec3& angles, float yawSign) {
    const ImGuiIO& io = ImGui::GetIO();
    if (GuiLeavesMouseToScene() && ImGui::IsMouseDown(0) && MouseDeltaIsValid()) {
        const float dx = static_cast<float>(static_cast<double>(io.MousePos.x) - lastMouseX);
        // The current y is flipped before the subtraction, so lastMouseY must hold a y-up position
        // too; moving up then gives a positive dy.
        const float dy =
            static_cast<float>(static_cast<double>(windowHeight) - static_cast<double>(io.MousePos.y) - lastMouseY);
        if (dx != 0 || dy != 0) {
            // Dragging up 50 pixels lowers angles.x by 0.5 radian.
            angles.x -= dy / MOUSE_PIXELS_PER_RADIAN;
            angles.y += yawSign * dx / MOUSE_PIXELS_PER_RADIAN;
        }
    }
    angles.z += io.MouseWheel / WHEEL_STEPS_PER_RADIAN;
}
