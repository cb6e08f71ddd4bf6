// Whole "Model" scene frames with the real shader programs: every effect on every shape, the big grid,
// the raster state and degenerate light positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/start_up.hpp"
#include "core/camera.hpp"
#include "geometry/mesh_library.hpp"
#include "objects/render_object.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "support/gl_context.hpp"
#include "support/headless_gui.hpp"
#include "support/offscreen_target.hpp"

namespace {
class MeshSceneDraw : public GlTest {
protected:
    void SetUpGl() override {
        ResetObjects();
        ResetMeshes();
        meshScene = MeshScene();
        // As the program starts; the tests run in gl_run/: ../Shader is the repository's.
        StartRendering(Window(), 1000, 800);
    }

    // One frame of the scene as the program runs it; returns the first GL error, if any.
    GLenum Frame() {
        const float black[4] = {0, 0, 0, 1};
        const float far = 1;
        glClearBufferfv(GL_COLOR, 0, black);
        glClearBufferfv(GL_DEPTH, 0, &far);
        gui.NewFrame();
        meshScene.Update();
        meshScene.Draw();
        gui.EndFrame();
        glFinish();
        return glGetError();
    }

    // Pixels of the image's middle that are not background.
    static int LitPixels() {
        constexpr int x0 = 250, y0 = 150, w = 500, h = 500;
        const std::vector<unsigned char> pixels = ReadRgbaPixels(x0, y0, w, h);
        int lit = 0;
        for (int i = 0; i < w * h; ++i) lit += pixels[i * 4] + pixels[i * 4 + 1] + pixels[i * 4 + 2] > 30;
        return lit;
    }

    static int BrightestBlue() {
        const std::vector<unsigned char> pixels = ReadRgbaPixels(0, 0, 1000, 800);
        int brightest = 0;
        for (size_t i = 2; i < pixels.size(); i += 4) brightest = std::max(brightest, static_cast<int>(pixels[i]));
        return brightest;
    }

    // Pixels with some blue: the white shape, never the yellow marker. Returns the count over the window
    // and the count in its outer frame (a band `frame` pixels wide along the four edges).
    static std::pair<int, int> ShapePixels(int frame) {
        const std::vector<unsigned char> pixels = ReadRgbaPixels(0, 0, 1000, 800);
        int all = 0, atEdge = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1000; ++x) {
                if (pixels[(y * 1000 + x) * 4 + 2] <= 20) continue;
                ++all;
                atEdge += x < frame || y < frame || x >= 1000 - frame || y >= 800 - frame;
            }
        return {all, atEdge};
    }

    void Select(int shape) {
        meshScene.selected = shape;
        meshScene.stacks = objects[shape].stacks;
        meshScene.slices = objects[shape].slices;
        meshScene.startAngle = objects[shape].startAngle;
        meshScene.endAngle = objects[shape].endAngle;
    }

    HeadlessGui gui;
};

TEST_F(MeshSceneDraw, EveryEffectOnEveryShapeDrawsWithoutErrors) {
    const char* names[SHADER_TYPE_COUNT] = {"None", "Shrink", "Bezier", "Explode", "Tessellation", "Grass"};
    meshScene.levelInner = 8;
    meshScene.levelOuter = 8;
    meshScene.explodeAmount = 0.3f;
    for (int type = 0; type < SHADER_TYPE_COUNT; ++type) {
        meshScene.shaderType = type;
        for (int shape = 0; shape < SCENE_OBJECT_COUNT; ++shape) {
            SCOPED_TRACE(std::string(names[type]) + " on shape " + std::to_string(shape));
            meshScene.selected = shape;
            meshScene.stacks = objects[shape].stacks;
            meshScene.slices = objects[shape].slices;
            meshScene.startAngle = objects[shape].startAngle;
            meshScene.endAngle = objects[shape].endAngle;
            objects[shape].angles = {0.4f, 0.7f, 0};  // no shape seen exactly edge-on
            ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
            ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));  // programs and primitives of this type now
            EXPECT_GT(LitPixels(), 200);
        }
    }
}

TEST_F(MeshSceneDraw, ExtremeSettingsAndToonFogWireframeDrawWithoutErrors) {
    meshScene.levelInner = meshScene.levelOuter = 32;
    meshScene.sphereMode = true;
    meshScene.explodeAmount = 2;
    meshScene.shrinkSize = 0;
    meshScene.wireframe = true;
    meshScene.backCull = false;
    meshScene.selected = 2;
    objects[2].toon = objects[2].fog = true;
    for (int type = 0; type < SHADER_TYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        meshScene.shaderType = type;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(MeshSceneDraw, LightAtTheOriginDrawsWithoutErrors) {
    light.position = {0, 0, 0};
    for (int type = 0; type < SHADER_TYPE_COUNT; ++type) {
        meshScene.shaderType = type;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR)) << type;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR)) << type;
        EXPECT_GT(LitPixels(), 200) << type;  // the object is still shown (unshaded)
    }
}

// A light at the origin has no direction: every effect shows the white shape at its full colour, none
// falls back to ambient only. The yellow marker has no blue, so the blue channel is the shape's alone.
// Grass paints the shapes green, so it is left out.
TEST_F(MeshSceneDraw, LightAtTheOriginShowsTheShapeUnshadedWithEveryEffect) {
    light.position = {0, 0, 0};
    for (int type = 0; type < SHADER_TYPE_COUNT; ++type) {
        if (type == static_cast<int>(ShaderType::Grass)) continue;
        meshScene.shaderType = type;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR)) << type;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR)) << type;
        EXPECT_GE(BrightestBlue(), 250) << type;
    }
}

TEST_F(MeshSceneDraw, LargestGridDrawsEveryCopyWithEachEffect) {
    meshScene.gridMode = true;
    meshScene.gridSize = MAX_GRID_SIZE;
    meshScene.skipGridDraw = false;
    meshScene.gridDirty = true;
    camera.position = {0, 0, 100};
    for (int type = 0; type < SHADER_TYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        meshScene.shaderType = type;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
        ASSERT_EQ(meshScene.gridObjects.size(), 1295u);
        EXPECT_GT(LitPixels(), 2000);  // copies all over the middle of the image
    }
}

TEST_F(MeshSceneDraw, UpdateSetsPolygonModeAndCulling) {
    struct Case {
        bool wireframe, backCull;
        GLint polygonMode;
        GLboolean culling;
    };
    for (const Case& c : {Case{false, true, GL_FILL, GL_FALSE}, Case{true, false, GL_LINE, GL_TRUE}}) {
        meshScene.wireframe = c.wireframe;
        meshScene.backCull = c.backCull;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
        GLint mode[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(mode[0], c.polygonMode);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), c.culling);
    }
}

// Over the slider's whole range the explosion grows and stays in the window from the start camera.
TEST_F(MeshSceneDraw, ExplodeAtTheSlidersEndStaysInViewAndCoversMore) {
    meshScene.shaderType = static_cast<int>(ShaderType::Explode);
    for (int shape : {1, 2, 5}) {  // cube, sphere, torus
        SCOPED_TRACE(shape);
        Select(shape);
        meshScene.explodeAmount = 0;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
        const int whole = ShapePixels(4).first;
        meshScene.explodeAmount = 2;
        ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
        const auto [exploded, atEdge] = ShapePixels(4);
        EXPECT_GT(exploded, whole * 11 / 10) << "at 0: " << whole << " pixels, at 2: " << exploded;
        EXPECT_EQ(atEdge, 0) << "pieces reach the window's edge";
    }
}

// At the lowest levels the start cube already reads as a lawn: a clear share of its pixels are blades,
// brighter than the shaded ground they stand on (lit by this light, the ground's green stays below 40).
// Seen head-on the blades point at the camera, so they cover only a part of each face.
TEST_F(MeshSceneDraw, GrassAtLevelOneCoversTheCubeWithBlades) {
    meshScene.shaderType = static_cast<int>(ShaderType::Grass);
    meshScene.levelInner = meshScene.levelOuter = 1;
    Select(1);  // the start cube
    ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_EQ(Frame(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<unsigned char> pixels = ReadRgbaPixels(0, 0, 1000, 800);
    int covered = 0, blades = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const int green = pixels[i + 1];
        if (green <= 8 || pixels[i + 2] > 20) continue;  // background, or the marker's edge
        ++covered;
        blades += green > 45;
    }
    ASSERT_GT(covered, 20000) << "the cube is not on screen";
    EXPECT_GT(blades * 33, covered) << blades << " blade pixels of " << covered;  // over 3 %
}
}  // namespace
