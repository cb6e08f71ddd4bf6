// Camera and light control, once per frame before the scene's update; movement is a fixed step per frame, or
// with "Steady speed" a fixed distance per second.
#include "app/view_control.hpp"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <algorithm>

#include "app/scene_table.hpp"
#include "core/camera.hpp"
#include "core/input.hpp"
#include "render/light.hpp"

bool steadySpeed = false;

namespace {
// The GUI's frame time: the time the last frame took.
float FrameSeconds() {
    return ImGui::GetIO().DeltaTime;
}

void SetCursorMode(GLFWwindow* window) {
    if (window)
        glfwSetInputMode(window, GLFW_CURSOR, camera.followMouse ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
}
}  // namespace

void MoveWithKeys(Vec3& position, const Vec3& front, const Vec3& up, float step) {
    if (TypingInTextField()) return;  // the "e" of a typed "1e30" must not move anything down
    if (ImGui::IsKeyDown(KeyIndex(Key::W))) position += step * front;
    if (ImGui::IsKeyDown(KeyIndex(Key::S))) position -= step * front;
    if (ImGui::IsKeyDown(KeyIndex(Key::A))) position -= step * Normalize(Cross(front, up));
    if (ImGui::IsKeyDown(KeyIndex(Key::D))) position += step * Normalize(Cross(front, up));
    if (ImGui::IsKeyDown(KeyIndex(Key::Q))) position.y += step;
    if (ImGui::IsKeyDown(KeyIndex(Key::E))) position.y -= step;
}

Vec3 LookWithMouse(float& yaw, float& pitch) {
    const Vec2 mouse = MousePixelsYUp();
    yaw += static_cast<float>(mouse.x - lastMouseX) * 0.05f;
    pitch += static_cast<float>(mouse.y - lastMouseY) * 0.05f;
    if (pitch > 89.0f) pitch = 89.0f;
    if (pitch < -89.0f) pitch = -89.0f;
    return DirectionFromAngles(yaw, pitch);
}

float StepLength(float speed, float frameSeconds, bool steady) {
    if (!steady) return speed;
    return speed * STEADY_FRAME_RATE * std::min(frameSeconds, LONGEST_STEADY_FRAME);
}

void UpdateCameraControl() {
    if (!TypingInTextField() && ImGui::IsKeyReleased(KeyIndex(Key::Space)))
        camera.followMouse = !camera.followMouse;
    SetCursorMode(camera.window);
    if (KeysSteerLight()) return;  // keys and mouse steer the light instead
    MoveWithKeys(camera.position, camera.front, camera.up,
                 StepLength(camera.speed, FrameSeconds(), steadySpeed));
    if (camera.followMouse && MouseDeltaIsValid()) camera.front = LookWithMouse(camera.yaw, camera.pitch);
}

void UpdateLightControl() {
    SetCursorMode(light.window);
    if (KeysSteerLight()) {
        MoveWithKeys(light.position, light.front, light.up,
                     StepLength(light.speed, FrameSeconds(), steadySpeed));
        if (camera.followMouse && MouseDeltaIsValid()) light.front = LookWithMouse(light.yaw, light.pitch);
    }
    light.UpdateFrustumBounds();
}
