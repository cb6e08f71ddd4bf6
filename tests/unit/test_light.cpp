// The light's matrices, its frustum outline points and the placement of its marker.
#include <gtest/gtest.h>

#include <cmath>

#include "core/camera.hpp"
#include "render/light.hpp"
#include "scenes/shadow/shadow_scene.hpp"

namespace {
class LightTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = Camera(nullptr, 1.25f);
        camera.Update();
        light = Light();
        light.UpdateFrustumBounds();
        shadowScene.lightMode = false;
    }
    void TearDown() override { shadowScene.lightMode = false; }

    // Where the marker's local point p lands before the camera's view-projection is applied.
    Vec4 MarkerWorld(Vec4 p) {
        const Mat4 toWorld = Multiply(Inverse(Multiply(camera.projection, camera.view)), light.markerMvp);
        return Multiply(toWorld, p);
    }
};
}  // namespace

TEST_F(LightTest, DefaultsDeriveTheSquareFrustumFromNearAndFov) {
    EXPECT_FLOAT_EQ(light.top, 2.0f * std::tan(QUARTER_PI * 0.5f));
    EXPECT_NEAR(light.top, 0.83, 0.01);
    EXPECT_FLOAT_EQ(light.bottom, -light.top);
    EXPECT_FLOAT_EQ(light.left, -light.right);
}

TEST_F(LightTest, UpdateFillsTenFrustumPointsWalkingAroundTheFrustum) {
    light.position = {0, 0, 0};
    light.Update();
    light.Update();  // a second update overwrites, never appends
    ASSERT_EQ(light.frustumPoints.size(), 10u);
    for (const Vec4& p : light.frustumPoints) EXPECT_FLOAT_EQ(p.w, 1.0f);
    EXPECT_FLOAT_EQ(light.frustumPoints[8].x, light.frustumPoints[0].x);
    EXPECT_FLOAT_EQ(light.frustumPoints[9].z, light.frustumPoints[1].z);
    // Odd points lie on the far plane, 500 / 10 units down -z (coordinates before the scale by 10).
    EXPECT_NEAR(light.frustumPoints[1].z, -50, 0.05);
    EXPECT_NEAR(light.frustumPoints[5].x, 50 * std::tan(QUARTER_PI * 0.5f), 0.05);
    // Point 1 is the (-1, -1) corner, point 5 the (1, 1) corner.
    EXPECT_LT(light.frustumPoints[1].x, 0);
    EXPECT_GT(light.frustumPoints[5].y, 0);
}

TEST_F(LightTest, PointLightMarkerOnTheYAxisIsUnrotated) {
    light.position = {0, 5, 0};
    light.UpdateMarker(camera.ViewProjection(), false);
    const Vec4 centre = MarkerWorld({0, 0, 0, 1});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 15, 1e-3);
    const Vec4 tip = MarkerWorld({0, 0.5f, 0, 1});  // the cone's apex, scaled by 2
    EXPECT_NEAR(tip.y, 16, 1e-3);
    EXPECT_NEAR(light.markerNormal[0][0], 1, 0);
}

TEST_F(LightTest, PointLightMarkerPointsAwayFromTheOrigin) {
    light.position = {1, 1, 1};
    light.UpdateMarker(camera.ViewProjection(), false);
    const float d = 15 / std::sqrt(3.0f);
    const Vec4 centre = MarkerWorld({0, 0, 0, 1});
    EXPECT_NEAR(centre.x, d, 1e-3);
    EXPECT_NEAR(centre.y, d, 1e-3);
    EXPECT_NEAR(centre.z, d, 1e-3);
    const Vec4 tip = MarkerWorld({0, 0.5f, 0, 1});
    EXPECT_NEAR(tip.x - centre.x, 1 / std::sqrt(3.0f), 1e-3);
    EXPECT_NEAR(tip.z - centre.z, 1 / std::sqrt(3.0f), 1e-3);
}

TEST_F(LightTest, DirectionalMarkerStraightDownIsTurnedOver) {
    light.directional = true;
    light.position = {0, 695, 0};
    light.front = {0, -700, 0};
    light.UpdateMarker(camera.ViewProjection(), false);
    const Vec4 centre = MarkerWorld({0, 0, 0, 1});
    const Vec4 tip = MarkerWorld({0, 0.5f, 0, 1});
    EXPECT_NEAR(centre.y, 695, 0.05);
    EXPECT_NEAR(tip.y - centre.y, -1, 1e-3);  // rotated by pi about X: apex points down
}

TEST_F(LightTest, ZeroPositionGivesNonFiniteMarkerWithoutCrashing) {
    light.position = {0, 0, 0};
    light.UpdateMarker(camera.ViewProjection(), false);
    EXPECT_FALSE(std::isfinite(light.markerMvp[3][0]));
}

// The final scene's noon sun looks straight down, along its up vector: its view must still be a finite
// rotation that sees the point below it in the middle, and the same as a moment after noon.
TEST_F(LightTest, LookingStraightAlongUpStillGivesAFiniteViewLikeTheMomentAfter) {
    light.position = {0, 695, 0};
    light.up = {0, 1, 0};
    light.front = {0, -700, 0};
    light.Update();
    const Mat4 noon = light.mvp;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) ASSERT_TRUE(std::isfinite(noon.m[column][row])) << column << "," << row;
    const Vec4 below = Multiply(noon, Vec4{0, -0.5f, 0, 1});  // (0, -5, 0) before the model scale by 10
    EXPECT_NEAR(below.x / below.w, 0, 1e-4);
    EXPECT_NEAR(below.y / below.w, 0, 1e-4);

    light.front = {0, -700, -0.01f};  // the sun a little past the top of its circle
    light.Update();
    for (Vec4 point : {Vec4{0, -0.5f, 0, 1}, Vec4{2, -0.3f, 0, 1}, Vec4{0, -0.3f, 2, 1}, Vec4{-1.5f, 0, -2, 1}}) {
        const Vec4 atNoon = Multiply(noon, point);
        const Vec4 after = Multiply(light.mvp, point);
        EXPECT_NEAR(atNoon.x / atNoon.w, after.x / after.w, 1e-3) << point.x << "," << point.z;
        EXPECT_NEAR(atNoon.y / atNoon.w, after.y / after.w, 1e-3) << point.x << "," << point.z;
    }
}
