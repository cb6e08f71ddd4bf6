// The shared half of every reset test: move the camera and the light away from every value a reset may
// write, press the reset, then expect the start values back and everything else as it was left.
#pragma once

#include <gtest/gtest.h>

#include "core/camera.hpp"
#include "render/light.hpp"
#include "support/expect_math.hpp"

// Values no reset writes.
constexpr float SCRAMBLED_CAMERA_SPEED = 0.7f;

// Moves the camera and the light away from every value a reset may write while it lives, and puts back what
// they were when it goes, so a reset test leaves both as it found them.
class ScrambledCameraAndLight {
public:
    ScrambledCameraAndLight() : savedCamera(camera), savedLight(light) {
        camera.position = {5, 6, 7};
        camera.front = {1, 0, 0};
        camera.up = {0, 0, 1};
        camera.yaw = 10;
        camera.pitch = 20;
        camera.speed = SCRAMBLED_CAMERA_SPEED;
        light.position = {1, 2, 3};
        light.front = {0, -1, 0};
        light.up = {1, 0, 0};
        light.near = 50;
        light.far = 20;
        light.fov = 2;
        light.markerDistance = 3;
        light.yaw = 1;
        light.pitch = 2;
        light.directional = false;
    }
    ~ScrambledCameraAndLight() {
        camera = savedCamera;
        light = savedLight;
    }
    ScrambledCameraAndLight(const ScrambledCameraAndLight&) = delete;
    ScrambledCameraAndLight& operator=(const ScrambledCameraAndLight&) = delete;

private:
    const Camera savedCamera;
    const Light savedLight;
};

// The camera at its start place and orientation; its speed is not part of a reset.
inline void ExpectCameraReset() {
    ExpectVecEq(camera.position, {0, 0, 20}, "camera position");
    ExpectVecEq(camera.front, {0, 0, -1}, "camera front");
    ExpectVecEq(camera.up, {0, 1, 0}, "camera up");
    EXPECT_EQ(camera.yaw, 270.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    EXPECT_EQ(camera.speed, SCRAMBLED_CAMERA_SPEED);
}

// The light at the preset with the common values; its kind (directional or not) is not part of a reset.
inline void ExpectLightReset(const LightPreset& preset) {
    ExpectVecEq(light.position, preset.position, "light position");
    ExpectVecEq(light.front, preset.front, "light front");
    ExpectVecEq(light.up, {0, 1, 0}, "light up");
    EXPECT_EQ(light.near, preset.near);
    EXPECT_EQ(light.far, preset.far);
    EXPECT_EQ(light.fov, 0.7853975f);
    EXPECT_EQ(light.markerDistance, 15);
    EXPECT_EQ(light.yaw, 270.0f);
    EXPECT_EQ(light.pitch, 0.0f);
    EXPECT_FALSE(light.directional);
}

// The light as ScrambledCameraAndLight left it, but for the marker distance, which some resets set.
inline void ExpectLightUntouchedButMarker() {
    ExpectVecEq(light.position, {1, 2, 3}, "light position");
    ExpectVecEq(light.front, {0, -1, 0}, "light front");
    ExpectVecEq(light.up, {1, 0, 0}, "light up");
    EXPECT_EQ(light.near, 50.0f);
    EXPECT_EQ(light.far, 20.0f);
    EXPECT_EQ(light.fov, 2.0f);
    EXPECT_EQ(light.yaw, 1.0f);
    EXPECT_EQ(light.pitch, 2.0f);
    EXPECT_FALSE(light.directional);
}
