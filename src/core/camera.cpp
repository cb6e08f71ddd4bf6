// Camera matrices and its start place.
#include "core/camera.hpp"

#include "render/world_scale.hpp"

// Derives the camera's matrices from its fields, so a changed position, front or frustum edge
// reaches them through Update.
Camera camera;

// The 0.6 matches top, so aspect 1.25 gives the default right edge, 0.75.
Camera::Camera(GLFWwindow* window, float aspect)
    : aspect(aspect), right(aspect * 0.6f), left(-(aspect * 0.6f)), window(window) {}

void Camera::Update() {
    view = LookAt(position, position + front, up);
    projection = Frustum(left, right, bottom, top, near, far);
    model = Mat4::Diagonal(WORLD_SCALE, WORLD_SCALE, WORLD_SCALE, 1);
    mvp = Multiply(Multiply(projection, view), model);
}

void ResetCamera() {
    camera.position = {0, 0, 20};
    camera.front = {0, 0, -1};
    camera.up = {0, 1, 0};
    camera.yaw = 270;
    camera.pitch = 0;
}
