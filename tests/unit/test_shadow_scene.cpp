// The shadow scene's CPU side: its eight objects, the map settings, "Reset", and "Light Mode" across scene buttons.
#include <gtest/gtest.h>

#include "app/scene_table.hpp"
#include "core/camera.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/shadow/shadow_scene.hpp"
#include "support/expect_math.hpp"
#include "support/reset_expectations.hpp"

TEST(ShadowSceneObjects, AreTheFloorWallFiveShapesAndACopyOfTheMarker) {
    // Edit the shared marker first: the copy must carry the values of the moment it is built.
    const RenderObject savedMarker = objects[7];
    // Position, angles and scale all get values that differ from each other and from 1, so the
    // checks below can tell which fields of the row reach the copy and which the build sets
    // itself.
    objects[7].position = {3, 4, 5};
    objects[7].angles = {0.1f, 0.2f, 0.3f};
    objects[7].scale = {7, 7, 7};

    ShadowScene scene;
    scene.BuildObjects();
    objects[7].color = {0, 0, 1, 1};  // later edits of the table do not reach the scene
    // An ASSERT, because the lines below dereference indexes 0 to 7; a shorter list ends the test
    // here.
    ASSERT_EQ(scene.sceneObjects.size(), 8u);

    const RenderObject& marker = *scene.sceneObjects[0];
    EXPECT_EQ(marker.meshIndex, 7);
    EXPECT_TRUE(marker.isLight);
    // The row was turned blue after the build, so yellow here shows that the scene holds its own
    // object and not a pointer into the table.
    ExpectVecEq(marker.color, {1, 1, 0, 1}, "marker colour");
    ExpectVecEq(marker.position, {3, 4, 5}, "marker position");
    ExpectVecEq(marker.angles, {0.1f, 0.2f, 0.3f}, "marker angles");
    // Scale is not carried over: the row held 7 when the copy was built, yet the copy has 1.
    ExpectVecEq(marker.scale, {1, 1, 1}, "marker scale");

    // A floor facing up below everything, and a wall facing the start position from behind the shapes.
    const RenderObject& floor = *scene.sceneObjects[1];
    const RenderObject& wall = *scene.sceneObjects[2];
    EXPECT_EQ(floor.meshIndex, 0);
    EXPECT_EQ(wall.meshIndex, 0);
    ExpectVecEq(floor.position, {0, -0.5f, 0}, "floor position");
    ExpectVecEq(floor.scale, {20, 20, 20}, "floor scale");
    ExpectVecEq(floor.angles, {-1.570795f, 0, 0}, "floor turn");
    // The numbers of wall and floor belong together: 4.5 less half the height scale of 10 gives
    // -0.5, the floor's height, and z = 10 is half the floor's scale of 20.
    ExpectVecEq(wall.position, {0, 4.5f, 10}, "wall position");
    ExpectVecEq(wall.scale, {20, 10, 20}, "wall scale");
    ExpectVecEq(wall.angles, {3.14159f, 0, 0}, "wall turn");
    // Then the cube, sphere, icosahedron, torus and cylinder, each on its own spot between floor and wall.
    const int32_t shapeMeshes[5] = {1, 2, 6, 5, 3};
    // Indexes 0 to 2 are the marker, floor and wall, so shape i has its mesh at shapeMeshes[i -
    // 3].
    for (int i = 3; i < 8; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        const RenderObject& o = *scene.sceneObjects[i];
        EXPECT_EQ(o.meshIndex, shapeMeshes[i - 3]);
        EXPECT_GT(o.position.y, floor.position.y);
        EXPECT_LT(o.position.z, wall.position.z);
        // Compares each shape with the shapes before it, so each pair is checked once and i = 3
        // has nothing to compare. Two shapes may share x or z, but not both; a difference in
        // height alone does not count.
        for (int k = 3; k < i; ++k)
            EXPECT_FALSE(o.position.x == scene.sceneObjects[k]->position.x &&
                         o.position.z == scene.sceneObjects[k]->position.z);
    }
    ExpectVecEq(scene.sceneObjects[4]->color, {0.5f, 1, 1, 1}, "sphere colour");
    ExpectVecEq(scene.sceneObjects[7]->scale, {2, 5, 2}, "cylinder scale");
    // Starts at 1 because the marker at 0 has isLight set.
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        const RenderObject& o = *scene.sceneObjects[i];
        EXPECT_EQ(o.primitive, GL_TRIANGLES);
        EXPECT_FALSE(o.isLight || o.toon || o.fog || o.dayCycle);
        EXPECT_EQ(o.stacks, 0);
        EXPECT_EQ(o.slices, 0);
        EXPECT_EQ(o.startAngle, 0.0f);
        EXPECT_EQ(o.endAngle, 0.0f);
        EXPECT_EQ(o.model.m[0][0], 0.0f);  // zero until the first transform update
    }
    // This loop includes the marker.
    for (const RenderObject* o : scene.sceneObjects) EXPECT_EQ(o->programIndex, ProgramId::Shadow);
    // The table is shared by the whole test program, so the edited row is put back for tests that
    // run later.
    objects[7] = savedMarker;
}

TEST(ShadowMapSettings, SizeFormatAndBorderFollowTheComboItems) {
    // Item i stands for 64 << i; item 6, for example, is 64 * 64 = 4096.
    const int32_t sizes[8] = {64, 128, 256, 512, 1024, 2048, 4096, 8192};
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(ShadowMapSize(i), sizes[i]) << "item " << i;
    EXPECT_EQ(ShadowMapFormat(0), static_cast<GLenum>(GL_DEPTH_COMPONENT32));
    EXPECT_EQ(ShadowMapFormat(1), static_cast<GLenum>(GL_DEPTH_COMPONENT24));
    EXPECT_EQ(ShadowMapFormat(2), static_cast<GLenum>(GL_DEPTH_COMPONENT16));
    // Items outside 0 to 2 fall back to the 32-bit format, checked with one value above the range
    // and one below.
    EXPECT_EQ(ShadowMapFormat(3), static_cast<GLenum>(GL_DEPTH_COMPONENT32));
    EXPECT_EQ(ShadowMapFormat(-1), static_cast<GLenum>(GL_DEPTH_COMPONENT32));
    EXPECT_EQ(ShadowMapBorderDepth(LightingType::Border), 0.0f);
    EXPECT_EQ(ShadowMapBorderDepth(LightingType::Open), 1.0f);
}

TEST(ShadowSceneReset, RestoresWhatItListsAndLeavesCameraSpeedAndLightKind) {
    ShadowScene scene;
    // Each setting is first moved away from the value expected after the reset, so a field that
    // ResetSettings skipped would fail its check.
    scene.showLightMap = scene.showFrustum = scene.lightMode = scene.backlight = true;
    scene.offsetFactor = 7;
    scene.offsetUnits = 0;
    scene.shaderBias = false;
    scene.lightingType = LightingType::Open;
    scene.depthComponent = 2;
    scene.shadowResolution = 1;
    // A named variable lives until the end of the test; a temporary would be gone before
    // ResetSettings runs.
    const ScrambledCameraAndLight scrambled;

    scene.ResetSettings();

    EXPECT_FALSE(scene.showLightMap || scene.showFrustum || scene.lightMode || scene.backlight);
    EXPECT_EQ(scene.offsetFactor, 1.0f);
    EXPECT_EQ(scene.offsetUnits, 1.0f);
    EXPECT_TRUE(scene.shaderBias);
    EXPECT_EQ(scene.lightingType, LightingType::Border);
    EXPECT_EQ(scene.depthComponent, 0);
    // Item 6 is the 4096 map, and depth item 0 above is the 32-bit format.
    EXPECT_EQ(scene.shadowResolution, 6);
    ExpectCameraReset();
    ExpectLightReset(SHADOW_LIGHT);
}

TEST(ShadowSceneLightMode, OnlyTheModelAndFinalButtonsClearIt) {
    const struct {
        SceneButton button;
        bool lightModeAfter;
    } cases[] = {{SceneButton::Shadow, true}, {SceneButton::Noise, true}, {SceneButton::Curve, true},
                 {SceneButton::Model, false}, {SceneButton::Final, false}};
    for (const auto& c : cases) {
        // Set again for each case: otherwise Final would pass on the false that Model had just
        // left.
        shadowScene.lightMode = true;
        SwitchScene(c.button);
        EXPECT_EQ(shadowScene.lightMode, c.lightModeAfter) << "button " << static_cast<int>(c.button);
    }
    // Already false when the last case passes; this line matters if that case fails or the list
    // ends with a button that keeps the mode.
    shadowScene.lightMode = false;
}
