// The final scene's environment stage: the two noise images, the terrain heights, the day-night cycle of the
// light, sun and moon, "Stop Time" and the fast-flight toggle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/camera.hpp"
#include "geometry/mesh_library.hpp"
#include "noise/perlin_noise.hpp"
#include "noise/value_noise.hpp"
#include "render/light.hpp"
#include "scenes/final/final_scene.hpp"
#include "support/expect_math.hpp"
#include "support/headless_gui.hpp"

namespace {
// Runs the scene's environment update under a headless GUI and compares the results with values
// worked out here from the same formulas. The update works on global state (light, objects, the
// terrain's mesh), so SetUp copies it and TearDown puts it back; otherwise one test's time of day
// would leak into the next. Frame is the step the tests share: the GUI's new frame comes first, so
// that the update sees that frame's time step and mouse changes.
class Environment : public ::testing::Test {
protected:
    void SetUp() override {
        savedCamera = camera;
        savedLight = light;
        for (int i = 0; i < 3; ++i) savedObjects[i] = objects[TERRAIN_OBJECT + i];
        // The heights live in the shared mesh, so restoring the objects alone would leave the
        // terrain deformed.
        savedTerrain = meshes[objects[TERRAIN_OBJECT].meshIndex].vertices;
        // The light's place at time 0: y = cos(0) * 700 - 5 = 695, and front = -5 - 695 = -700.
        light.position = {0, 695, 0};
        light.front = {0, -700, 0};
    }
    void TearDown() override {
        camera = savedCamera;
        light = savedLight;
        for (int i = 0; i < 3; ++i) objects[TERRAIN_OBJECT + i] = savedObjects[i];
        meshes[objects[TERRAIN_OBJECT].meshIndex].vertices = savedTerrain;
    }
    void Frame() {
        gui.NewFrame();
        scene.UpdateEnvironment();
        gui.EndFrame();
    }

    HeadlessGui gui;
    FinalScene scene;
    Camera savedCamera;
    Light savedLight;
    RenderObject savedObjects[3];
    std::vector<Vertex> savedTerrain;
};

struct Pixel {
    int row, column;
};
const Pixel PIXELS[] = {{0, 0}, {0, 511}, {17, 300}, {256, 256}, {511, 0}, {511, 511}};
}  // namespace

TEST_F(Environment, AtTimeZeroTheSunIsOverheadAndStopTimeFreezesEverything) {
    scene.stopTime = true;
    Frame();
    const std::vector<float> animated = scene.animatedNoise, terrain = scene.terrainNoise;
    Frame();

    EXPECT_EQ(scene.time, 0.0f);
    ExpectVecNear(light.position, {0, 695, 0}, 0);
    ExpectVecNear(light.front, {0, -700, 0}, 0);
    EXPECT_EQ(light.fov, 0.7853975f);
    EXPECT_EQ(light.near, 300.0f);
    EXPECT_EQ(light.far, 1000.0f);
    // The sun sits at a fifteenth of the light's position, about 46.3 up; the moon is its mirror
    // image through the origin.
    ExpectVecNear(objects[SUN_OBJECT].position, {0, 695.0f / 15, 0}, 0);
    ExpectVecNear(objects[MOON_OBJECT].position, {0, -695.0f / 15, 0}, 0);
    EXPECT_EQ(objects[SUN_OBJECT].model[3][1], 695.0f / 15);  // placed by the previous frame, transformed in this one
    EXPECT_EQ(scene.animatedNoise, animated);
    EXPECT_EQ(scene.terrainNoise, terrain);
}

TEST_F(Environment, TimeRunsTheNoiseAndTheLightAroundItsCircle) {
    // A quarter is exact in binary, so the sums 0.25 and 20.25 can be compared without tolerance.
    gui.Io().DeltaTime = 0.25f;
    Frame();
    EXPECT_EQ(scene.time, 0.25f);
    scene.timeSpeed = 7;
    scene.time = 20;
    Frame();
    EXPECT_EQ(scene.time, 20.25f);

    // The light uses the time after this frame's step; the scrolling noise the time before it.
    const float a = 7.0f * 20.25f / 100;
    // Here a = 1.4175 radians, which puts the light near y = 101.9, z = 691.8.
    ExpectVecNear(light.position, {0, std::cos(a) * 700 - 5, std::sin(a) * 700}, 0);
    ExpectVecNear(light.front, {0, -5 - light.position.y, 0 - light.position.z}, 0);

    PerlinNoise gradient(2016);
    gradient.smoothMethod = SmoothMethod::Quintic;
    ValueNoise2D value;
    value.smoothMethod = SmoothMethod::SmoothStep;
    for (const Pixel& p : PIXELS) {
        SCOPED_TRACE(p.row * 512 + p.column);
        const float x = static_cast<float>(p.column) * 0.01f + 20.0f * 0.5f;
        EXPECT_EQ(scene.animatedNoise[p.row * 512 + p.column],
                  (gradient.eval(x, 0, static_cast<float>(p.row) * 0.01f) + 1) * 0.5f);
        // No time term here: the terrain noise stays put while the other image scrolls.
        EXPECT_EQ(scene.terrainNoise[p.row * 512 + p.column],
                  value.eval(static_cast<float>(p.column) * 0.015f, static_cast<float>(p.row) * 0.015f));
    }
}

TEST_F(Environment, TerrainVertexTakesItsNoiseSampleOverFive) {
    Frame();
    const Mesh& terrain = meshes[objects[TERRAIN_OBJECT].meshIndex];
    ASSERT_EQ(terrain.vertexCount, 512 * 512);
    // A flat terrain over all-zero noise would pass the loop below, so the highest vertex is
    // tracked too.
    float highest = 0;
    for (int32_t v = 0; v < terrain.vertexCount; ++v) {
        ASSERT_EQ(terrain.vertices[v].position.z, scene.terrainNoise[v] / 5) << v;
        highest = std::max(highest, terrain.vertices[v].position.z);
    }
    EXPECT_GT(highest, 0.1f);  // there are hills
}

// The application calls the hook in the frame the button is released: from the wide speed to fast flight and
// back, and from any other speed to the wide one; the "Final" button turns it off.
TEST_F(Environment, RightButtonReleaseTogglesFastFlight) {
    const struct {
        float before, after;
        bool fast;
    } cases[] = {{1, 5, true}, {5, 1, false}, {0.15f, 1, false}};
    for (const auto& c : cases) {
        camera.speed = c.before;
        scene.RightButtonReleased();
        EXPECT_EQ(camera.speed, c.after) << c.before;
        EXPECT_EQ(scene.FastFlight(), c.fast) << c.before;
    }
    scene.RightButtonReleased();
    ASSERT_TRUE(scene.FastFlight());
    scene.Start();
    EXPECT_FALSE(scene.FastFlight());
    EXPECT_EQ(camera.speed, 1.0f);
}
