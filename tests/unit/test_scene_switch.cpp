// What each scene button resets, and what it leaves alone.
#include <gtest/gtest.h>

#include "app/scene_table.hpp"
#include "core/camera.hpp"
#include "geometry/mesh_library.hpp"
#include "render/light.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"

namespace {
// The scene state lives in globals that outlast a single test, so each test first writes odd
// values here. A field that still holds its odd value after a switch was left alone, and one that
// changed was reset.
void Disturb() {
    camera.position = {5, 6, 7};
    camera.front = {1, 0, 0};
    camera.yaw = 10;
    camera.pitch = 20;
    camera.speed = 9;
    camera.followMouse = true;
    light.position = {3, 3, 3};
    light.near = 7;
    light.markerDistance = 99;
    light.directional = false;
    finalScene.time = 42;
    meshes[8].vertices[0].position.z = 3;
}
}  // namespace

TEST(SceneSwitch, EachButtonSelectsItsSceneAndRestoresTheMeshes) {
    const std::pair<SceneButton, Scene*> rows[] = {
        {SceneButton::Model, &meshScene}, {SceneButton::Noise, &noiseScene}, {SceneButton::Curve, &curveScene},
        {SceneButton::Shadow, &shadowScene}, {SceneButton::Final, &finalScene},
    };
    for (const auto& row : rows) {
        // Repeated for each row, so every button has to restore the state itself; dirtying once
        // before the loop would let the first button's reset hide a later one that resets nothing.
        Disturb();
        EXPECT_EQ(SwitchScene(row.first), row.second);
        EXPECT_EQ(meshes[8].vertices[0].position.z, 0.0f);
        EXPECT_FLOAT_EQ(camera.front.z, -1);
        EXPECT_FLOAT_EQ(camera.yaw, 270);
        EXPECT_FLOAT_EQ(camera.pitch, 0);
        EXPECT_TRUE(camera.followMouse);  // never reset by a button
    }
}

TEST(SceneSwitch, CameraSpeedPerButtonAndCurveKeepsIt) {
    Disturb();
    SwitchScene(SceneButton::Noise);
    EXPECT_FLOAT_EQ(camera.speed, 0.3f);
    SwitchScene(SceneButton::Curve);
    EXPECT_FLOAT_EQ(camera.speed, 0.3f);
    SwitchScene(SceneButton::Final);
    EXPECT_FLOAT_EQ(camera.speed, 1.0f);
    EXPECT_FLOAT_EQ(camera.position.z, 0.0f);
    SwitchScene(SceneButton::Model);
    EXPECT_FLOAT_EQ(camera.speed, 0.15f);
    EXPECT_FLOAT_EQ(camera.position.z, 20.0f);
}

// The presses build on each other: near stays at Disturb's 7 through Noise, then becomes 2 with
// Shadow and 300 with Final.
TEST(SceneSwitch, LightColumns) {
    Disturb();
    SwitchScene(SceneButton::Noise);
    EXPECT_FLOAT_EQ(light.near, 7);  // Noise and Curve leave the light alone
    SwitchScene(SceneButton::Shadow);
    EXPECT_TRUE(light.directional);
    EXPECT_FLOAT_EQ(light.position.x, 0);
    EXPECT_FLOAT_EQ(light.near, 2);
    EXPECT_FLOAT_EQ(light.fov, 0.7853975f);
    EXPECT_EQ(light.markerDistance, 15);
    SwitchScene(SceneButton::Final);
    EXPECT_FLOAT_EQ(light.position.y, 695);
    EXPECT_FLOAT_EQ(light.front.y, -700);
    EXPECT_FLOAT_EQ(light.near, 300);
    EXPECT_FLOAT_EQ(light.far, 1000);
    EXPECT_FLOAT_EQ(finalScene.time, 0);
    SwitchScene(SceneButton::Model);
    // Shadow turned this on earlier, so false here can't be the value left over from Disturb.
    EXPECT_FALSE(light.directional);
    EXPECT_FLOAT_EQ(light.position.z, 1);
}

