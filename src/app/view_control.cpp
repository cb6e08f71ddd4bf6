// Camera and light control, once per frame before the scene's update; movement is a fixed step per frame.
#include "app/view_control.hpp"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <cmath>

#include "app/core/camera.hpp"
#include "app/core/input.hpp"
#include "render/light.hpp"
#include "shadows/shadow_scene.hpp"

namespace {
void SetCursorMode(GLFWwindow* window) {
    if (window)
        glfwSetInputMode(window, GLFW_CURSOR, camera.followMouse ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
}
}  // namespace

void MoveWithKeys(Vec3& position, const Vec3& front, const Vec3& up, float speed) {
    if (TypingInTextField()) return;  // the "e" of a typed "1e30" must not move anything down
    if (ImGui::IsKeyDown(KeyIndex(Key::W))) position += speed * front;
    if (ImGui::IsKeyDown(KeyIndex(Key::S))) position -= speed * front;
    if (ImGui::IsKeyDown(KeyIndex(Key::A))) position -= speed * Normalize(Cross(front, up));
    if (ImGui::IsKeyDown(KeyIndex(Key::D))) position += speed * Normalize(Cross(front, up));
    if (ImGui::IsKeyDown(KeyIndex(Key::Q))) position.y += speed;
    if (ImGui::IsKeyDown(KeyIndex(Key::E))) position.y -= speed;
}

Vec3 LookWithMouse(float& yaw, float& pitch) {
    const Vec2 mouse = MousePixelsYUp();
    yaw += static_cast<float>(mouse.x - lastMouseX) * 0.05f;
    pitch += static_cast<float>(mouse.y - lastMouseY) * 0.05f;
    if (pitch > 89.0f) pitch = 89.0f;
    if (pitch < -89.0f) pitch = -89.0f;
    const float p = pitch * DEG_TO_RAD;
    const float y = yaw * DEG_TO_RAD;
    return Normalize({std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p)});
}

void UpdateCameraControl() {
    if (!TypingInTextField() && ImGui::IsKeyReleased(KeyIndex(Key::Space)))
        camera.followMouse = !camera.followMouse;
    SetCursorMode(camera.window);
    if (shadowScene.lightMode) return;  // keys and mouse steer the light instead
    MoveWithKeys(camera.position, camera.front, camera.up, camera.speed);
    if (camera.followMouse && MouseDeltaIsValid()) camera.front = LookWithMouse(camera.yaw, camera.pitch);
}

void UpdateLightControl() {
    SetCursorMode(light.window);
    if (shadowScene.lightMode) {
        MoveWithKeys(light.position, light.front, light.up, light.speed);
        if (camera.followMouse && MouseDeltaIsValid()) light.front = LookWithMouse(light.yaw, light.pitch);
    }
    light.UpdateFrustumBounds();
}
