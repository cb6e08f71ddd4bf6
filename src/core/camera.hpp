// The fly-through viewing camera: its record, its matrices and its start place. The keys and the mouse that
// steer it are the application's (app/view_control).
#pragma once

#include "render/math.hpp"

struct GLFWwindow;

// Camera speeds in world units per frame: around a single shape (Model, Shadow, the start) and across wide
// views (the final scene, the Model scene's grid of copies). A scene with a speed of its own keeps it.
constexpr float SHAPE_CAMERA_SPEED = 0.15f;
constexpr float WIDE_CAMERA_SPEED = 1.0f;

struct Camera {
    float near = 1.0f;
    float far = 1000.0f;
    float top = 0.6f;
    float bottom = -0.6f;
    float aspect = 1.25f;
    float right = 0.75f;
    float left = -0.75f;
    float yaw = 270.0f;  // degrees
    float pitch = 0.0f;  // degrees, kept in [-89, 89]
    float speed = SHAPE_CAMERA_SPEED;
    Vec3 position{0, 0, 20};
    Vec3 front{0, 0, -1};
    Vec3 up{0, 1, 0};
    Mat4 view;
    Mat4 projection;
    Mat4 model;  // uniform scale by 10: everything drawn through mvp is ten times larger
    Mat4 mvp;
    GLFWwindow* window = nullptr;
    bool followMouse = false;

    Camera() = default;
    Camera(GLFWwindow* window, float aspect);
    void Update();
    // projection x view, without the scale by 10 of mvp.
    Mat4 ViewProjection() const { return Multiply(projection, view); }
};

extern Camera camera;

// Puts the camera back at its start place and orientation; its speed is left alone.
void ResetCamera();
