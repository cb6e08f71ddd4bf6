// The fly-through viewing camera and its keyboard/mouse control.
#pragma once

#include "render/math.hpp"

struct GLFWwindow;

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
    float speed = 0.15f;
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
};

extern Camera camera;

// Puts the camera back at its start place and orientation; its speed is left alone.
void ResetCamera();

// Keys polled through the GUI layer.
enum class Key : int {
    Enter = 0, Escape, Space, Left, Up, Right, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};

// The GUI key index of a key: key-map entries for the named keys, GLFW key codes for the letters.
int KeyIndex(Key key);

// Movement shared by the camera and the light: six keys along front, right and y.
void MoveWithKeys(Vec3& position, const Vec3& front, const Vec3& up, float speed);
// Mouse look shared by the camera and the light: turns yaw/pitch by the mouse delta and returns the new front.
Vec3 LookWithMouse(float& yaw, float& pitch);

void UpdateCameraControl();
