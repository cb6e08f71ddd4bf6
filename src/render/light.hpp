// The global light: a shading light, a second camera for shadow maps, and a visible marker.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "render/math.hpp"

struct GLFWwindow;

struct Light {
    float near = 2.0f;
    float far = 500.0f;
    float top = 0;
    float bottom = 0;
    float aspect = 1.0f;
    float right = 0;
    float left = 0;
    float fov = QUARTER_PI;  // radians
    int32_t markerDistance = 15;
    float yaw = 270.0f;
    float pitch = 0.0f;
    float speed = 0.15f;
    Vec3 position{1, 1, 1};
    Vec3 front{0, 0, -1};
    Vec3 up{0, 1, 0};
    Mat4 view;
    Mat4 projection;
    Mat4 model;
    Mat4 mvp;  // light-space matrix of the shadow passes (includes the scale by 10)
    Mat4 markerMvp;
    Mat4 markerNormal;
    GLFWwindow* window = nullptr;
    bool directional = false;
    std::vector<Vec4> frustumPoints;
    GLuint lineProgram = 0;

    Light() = default;
    // Sets the defaults and builds the white line program used for the frustum outline.
    explicit Light(GLFWwindow* window);
    void Update();
    // `up`, unless the light looks straight along it (see Update).
    Vec3 ViewUp() const;
    // The marker's matrices, seen through the camera's projection x view; a directional light's marker is
    // seen through the light itself when seenFromLight (the Shadow scene's "Light Mode").
    void UpdateMarker(const Mat4& cameraViewProjection, bool seenFromLight);
    // The four side faces of the frustum as white line loops, drawn through viewProjection (camera.mvp, or
    // the light's own mvp when looking through the light).
    void DrawFrustum(const Mat4& viewProjection);
    // near * tan(fov / 2) on every side of a square frustum.
    void UpdateFrustumBounds();
};

extern Light light;

// Where a scene starts the light (each scene keeps its own); the rest of a preset is common to all (up +y, a quarter-pi field of view,
// the marker 15 units out, yaw 270 and pitch 0). The light's kind (directional or not) is not part of it.
struct LightPreset {
    Vec3 position;
    Vec3 front;
    float near;
    float far;
};

// Writes the preset and the common values into `light`; `directional` is left alone.
void ApplyLightPreset(const LightPreset& preset);
