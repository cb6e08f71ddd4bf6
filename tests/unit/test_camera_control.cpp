// Keyboard and mouse steering of the camera (and of the light in light mode), one frame at a time.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "app/view_control.hpp"
#include "core/camera.hpp"
#include "core/input.hpp"
#include "render/light.hpp"
#include "scenes/shadow/shadow_scene.hpp"
#include "support/expect_math.hpp"
#include "support/headless_gui.hpp"

namespace {
// Steers the global camera and light with simulated keys and mouse, then checks the state left
// behind. The fixture resets those globals, and its frame helper passes input through the headless
// GUI, runs both control functions and records the mouse last. Tests chain such frames because
// toggles and turns depend on the frame before. Expected distances rest on a step of 0.15 per
// frame, expected turns on 0.05 degrees per pixel.
class CameraControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = Camera(nullptr, 1.25f);
        light = Light();
        light.UpdateFrustumBounds();
        shadowScene.lightMode = false;
        steadySpeed = false;
        // Matches the helper's default mouse, (0, 800) from the top, which is (0, 0) from the
        // bottom, so key-only frames see no mouse movement.
        lastMouseX = lastMouseY = 0;
    }
    void TearDown() override {
        shadowScene.lightMode = false;
        steadySpeed = false;
    }

    // One frame of control with the given keys held and the mouse at (x, y) in GUI coordinates.
    void Frame(std::initializer_list<int> keys, float mouseX = 0, float mouseY = 800) {
        // Keys stay down in the GUI until cleared, so a key missing from the list counts as
        // released in this frame.
        for (int key = 0; key < 512; ++key) gui.Io().KeysDown[key] = false;
        for (int key : keys) gui.SetKey(key, true);
        gui.SetMouse(mouseX, mouseY);
        gui.NewFrame();
        UpdateCameraControl();
        UpdateLightControl();
        // Must follow both controls: they measure movement against the position recorded in the
        // previous frame, and recording first would make it zero.
        RecordMousePosition();
        gui.EndFrame();
    }

    HeadlessGui gui;
};

}  // namespace

TEST_F(CameraControlTest, EachMovementKeyStepsOneSpeedPerFrame) {
    struct Case {
        int key;
        Vec3 after10Frames;
    };
    const Case cases[] = {
        {GLFW_KEY_W, {0, 0, 18.5f}}, {GLFW_KEY_S, {0, 0, 21.5f}}, {GLFW_KEY_A, {-1.5f, 0, 20}},
        {GLFW_KEY_D, {1.5f, 0, 20}}, {GLFW_KEY_Q, {0, 1.5f, 20}}, {GLFW_KEY_E, {0, -1.5f, 20}},
    };
    for (const Case& c : cases) {
        // The cases share one camera, so each has to start from the same place.
        camera.position = {0, 0, 20};
        for (int i = 0; i < 10; ++i) Frame({c.key});
        ExpectVecNear(camera.position, c.after10Frames, 1e-4f);
    }
}

TEST_F(CameraControlTest, WAndSUseFrontAsStored) {
    camera.front = {0, 0, -2};  // not unit length: W moves twice as far
    Frame({GLFW_KEY_W});
    ExpectVecNear(camera.position, {0, 0, 19.7f}, 1e-4f);
}

TEST_F(CameraControlTest, SpaceReleaseTogglesMouseLookOncePerRelease) {
    Frame({GLFW_KEY_SPACE});
    EXPECT_FALSE(camera.followMouse);
    Frame({});
    EXPECT_TRUE(camera.followMouse);
    // A second frame without the key shows that the toggle answers to the release, not to the key
    // being up.
    Frame({});
    EXPECT_TRUE(camera.followMouse);
    Frame({GLFW_KEY_SPACE});
    Frame({});
    EXPECT_FALSE(camera.followMouse);
}

TEST_F(CameraControlTest, MouseLookTurnsAndClampsPitch) {
    camera.followMouse = true;
    Frame({}, 500, 400);  // first frame measures from (0, 0): yaw += 25, pitch += 20
    EXPECT_FLOAT_EQ(camera.yaw, 295.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 20.0f);
    // The height from the bottom goes from 400 to 4400, which would add 200 degrees of pitch; the
    // clamp holds it at 89. The unchanged x keeps yaw at 295.
    Frame({}, 500, -3600);  // 4000 pixels up
    EXPECT_FLOAT_EQ(camera.pitch, 89.0f);
    const float p = 89.0f * DEG_TO_RAD, y = 295.0f * DEG_TO_RAD;
    const Vec3 expected = Normalize({std::cos(y) * std::cos(p), std::sin(p), std::sin(y) * std::cos(p)});
    ExpectVecNear(camera.front, expected, 1e-4f);
}

TEST_F(CameraControlTest, MouseLookIgnoresAPointerOutsideTheWindow) {
    camera.followMouse = true;
    Frame({}, 500, 400);
    const float yaw = camera.yaw;
    Frame({}, -FLT_MAX, -FLT_MAX);  // the GUI's "no position"
    Frame({}, 520, 400);            // measured against the unknown position of the last frame
    EXPECT_FLOAT_EQ(camera.yaw, yaw);
    // Both positions are known again, so 20 pixels turn the camera by 1 degree.
    Frame({}, 540, 400);
    EXPECT_FLOAT_EQ(camera.yaw, yaw + 1.0f);
}

TEST_F(CameraControlTest, MouseIsRecordedWithYFromTheBottom) {
    Frame({}, 123, 0);
    EXPECT_DOUBLE_EQ(lastMouseX, 123);
    EXPECT_DOUBLE_EQ(lastMouseY, 800);
    Frame({}, 5, 800);
    EXPECT_DOUBLE_EQ(lastMouseY, 0);
}

TEST_F(CameraControlTest, LightModeSteersTheLightInstead) {
    shadowScene.lightMode = true;
    camera.followMouse = true;
    light.position = {0, 0, 0};
    for (int i = 0; i < 10; ++i) Frame({GLFW_KEY_W}, 300, 300);
    ExpectVecNear(camera.position, {0, 0, 20}, 1e-4f);
    EXPECT_FLOAT_EQ(camera.yaw, 270.0f);
    EXPECT_NE(light.yaw, 270.0f);
    // Only the sign is checked, because the mouse also turns the light and so changes the
    // direction W moves it.
    EXPECT_LT(light.position.z, 0.0f);
}

TEST_F(CameraControlTest, LightFrustumBoundsFollowNearAndFov) {
    light.near = 4;
    light.fov = HALF_PI;
    // SetUp computed the bounds from the old values, so this frame has to refresh them, even
    // without input.
    Frame({});
    EXPECT_FLOAT_EQ(light.top, 4 * std::tan(HALF_PI * 0.5f));
    EXPECT_FLOAT_EQ(light.left, -light.top);
    EXPECT_FLOAT_EQ(light.right, light.top);
    EXPECT_FLOAT_EQ(light.aspect, 1.0f);
}

TEST_F(CameraControlTest, KeyIndexMapsLettersToGlfwCodes) {
    gui.NewFrame();
    // The headless key map has no entries for letters, unlike Space and Down, so these codes
    // cannot come from it.
    EXPECT_EQ(KeyIndex(Key::A), GLFW_KEY_A);
    EXPECT_EQ(KeyIndex(Key::Z), GLFW_KEY_Z);
    EXPECT_EQ(KeyIndex(Key::Space), GLFW_KEY_SPACE);
    EXPECT_EQ(KeyIndex(Key::Down), GLFW_KEY_DOWN);
    gui.EndFrame();
}

TEST_F(CameraControlTest, WithoutSteadySpeedNFramesOfWMoveNStepsWhateverTheFrameTime) {
    for (float frameSeconds : {1.0f / 60, 0.25f, 1.5f}) {
        camera.position = {0, 0, 20};
        gui.Io().DeltaTime = frameSeconds;
        for (int i = 0; i < 8; ++i) Frame({GLFW_KEY_W});
        // Eight steps end at z = 18.8 for all three frame times.
        ExpectVecNear(camera.position, {0, 0, 20 - 8 * 0.15f}, 1e-4f);
    }
}

TEST_F(CameraControlTest, SteadySpeedMovesTheSameDistancePerSecondAtAnyFrameRate) {
    // One second of W at 60, 10 and 4 frames per second: the distance of 60 steps each time, for the camera
    // and, in light mode, for the light.
    steadySpeed = true;
    for (bool lightMode : {false, true}) {
        shadowScene.lightMode = lightMode;
        // A reference, so the reset and the check below act on the object being steered.
        Vec3& moved = lightMode ? light.position : camera.position;
        const Vec3 start = moved;
        for (int framesPerSecond : {60, 10, 4}) {
            moved = start;
            gui.Io().DeltaTime = 1.0f / static_cast<float>(framesPerSecond);
            for (int i = 0; i < framesPerSecond; ++i) Frame({GLFW_KEY_W});
            // At 4 frames per second each frame covers 0.25 * 60 * 0.15 = 2.25, and four make 9,
            // the same as 60 single steps.
            ExpectVecNear(moved, start + Vec3{0, 0, -60 * 0.15f}, 1e-3f);
        }
    }
}

TEST_F(CameraControlTest, SteadySpeedCountsAStalledFrameAsAQuarterSecond) {
    steadySpeed = true;
    gui.Io().DeltaTime = 3.0f;
    Frame({GLFW_KEY_D});
    // The 3 seconds count as 0.25, giving 2.25 instead of 27, so a long stall cannot throw the
    // camera far away.
    ExpectVecNear(camera.position, {0.25f * 60 * 0.15f, 0, 20}, 1e-4f);
}
