// Camera matrices and the per-frame keyboard/mouse control; movement is a fixed step per frame.
#include "app/camera.hpp"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <cmath>

#include "app/mouse_input.hpp"
#include "app/window_globals.hpp"
#include "shadows/shadow_scene.hpp"

// Turns keys and mouse movement into a camera position and front vector, and those into matrices.
// UpdateCameraControl changes position, yaw, pitch and front but no matrix, so a move shows only
// once Camera::Update has run after it. The movement and look helpers work on values passed in by
// reference, which lets other code steer with them too.
Camera camera;

// The half-width is aspect times the default top of 0.6, so 1.25 gives 0.75; changing top or
// bottom alone would stretch the image.
Camera::Camera(GLFWwindow* window, float aspect)
    : aspect(aspect), right(aspect * 0.6f), left(-(aspect * 0.6f)), window(window) {}

void Camera::Update() {
    view = LookAt(position, position + front, up);
    projection = Frustum(left, right, bottom, top, near, far);
    model = Mat4::Diagonal(10, 10, 10, 1);
    mvp = Multiply(Multiply(projection, view), model);
}

// Yaw, pitch and front must agree: yaw 270 and pitch 0 give (0, 0, -1) in LookWithMouse, so the
// first mouse look continues without a jump.
void ResetCamera() {
    camera.position = {0, 0, 20};
    camera.front = {0, 0, -1};
    camera.up = {0, 1, 0};
    camera.yaw = 270;
    camera.pitch = 0;
}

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
        // Relies on the order of Key: A is 7, giving 65, and Z is 32, giving 90.
        default: return static_cast<int>(key) + 58;  // A..Z are the GLFW codes 65..90
    }
}

void MoveWithKeys(Vec3& position, const Vec3& front, const Vec3& up, float speed) {
    if (ImGui::IsKeyDown(KeyIndex(Key::W))) position += speed * front;
    if (ImGui::IsKeyDown(KeyIndex(Key::S))) position -= speed * front;
    // Normalized because the cross product shortens as front tilts towards up, which would slow
    // sideways steps.
    if (ImGui::IsKeyDown(KeyIndex(Key::A))) position -= speed * Normalize(Cross(front, up));
    if (ImGui::IsKeyDown(KeyIndex(Key::D))) position += speed * Normalize(Cross(front, up));
    if (ImGui::IsKeyDown(KeyIndex(Key::Q))) position.y += speed;
    if (ImGui::IsKeyDown(KeyIndex(Key::E))) position.y -= speed;
}

Vec3 LookWithMouse(float& yaw, float& pitch) {
    const Vec2 mouse = MousePixelsYUp();
    yaw += static_cast<float>(mouse.x - lastMouseX) * 0.05f;
    pitch += static_cast<float>(mouse.y - lastMouseY) * 0.05f;
    // At 90 degrees front would be parallel to a vertical up, leaving their cross product zero and
    // no sideways direction.
    if (pitch > 89.0f) pitch = 89.0f;
    if (pitch < -89.0f) pitch = -89.0f;
    const float p = pitch * DEG_TO_RAD;
    const float y = yaw * DEG_TO_RAD;
    return Normalize({std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p)});
}

void UpdateCameraControl() {
    // Acting on release toggles once per press, not on each frame the key is held.
    if (ImGui::IsKeyReleased(KeyIndex(Key::Space))) camera.followMouse = !camera.followMouse;
    if (camera.window)
        glfwSetInputMode(camera.window, GLFW_CURSOR,
                         camera.followMouse ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    if (shadowScene.lightMode) return;  // keys and mouse steer the light instead
    MoveWithKeys(camera.position, camera.front, camera.up, camera.speed);
    if (camera.followMouse && MouseDeltaIsValid()) camera.front = LookWithMouse(camera.yaw, camera.pitch);
}
