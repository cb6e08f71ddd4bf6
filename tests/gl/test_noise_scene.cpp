// The noise scene against the driver: the image on the grid in both views, the GPU objects kept between frames,
// and the end of the process when the program lacks one of its two matrices.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/camera.hpp"
#include "geometry/mesh_library.hpp"
#include "objects/render_object.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "support/gl_context.hpp"
#include "support/headless_gui.hpp"
#include "support/offscreen_target.hpp"
#include "support/temp_folder.hpp"

namespace {
constexpr int WIDTH = 1000, HEIGHT = 800;

class NoiseSceneGl : public GlTest {
protected:
    void SetUpGl() override {
        ResetObjects();
        noiseScene = NoiseScene();
        camera = Camera(Window(), 1.25f);
        camera.Update();  // as at start-up: the first frame's update already reads camera.mvp
        objects[NOISE_OBJECT].angles = {0, 0, 0};
        CreateTarget();
    }
    void TearDownGl() override {
        target.reset();
        ResetMeshes();
    }

    // The scene's own shaders at program index 1 (index 0 only fills the slot).
    void LoadNoiseProgram(const std::string& vertex = "../Shader/Vorlo_Vertex_Noise.vert",
                          const std::string& fragment = "../Shader/Vorlo_Fragment_Noise.frag") {
        for (int i = 0; i < 2; ++i) shaderPrograms.LoadProgram(vertex, fragment, "", "", "");
    }

    // A fresh window-sized colour and depth target, cleared, with the frame's depth test.
    void CreateTarget() {
        target.emplace(WIDTH, HEIGHT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }

    // One frame of the scene as the frame loop runs it; returns the red channel of the target, bottom row first.
    std::vector<unsigned char> Frame() {
        gui.NewFrame();
        scene.Update();
        scene.Draw();
        gui.EndFrame();
        const std::vector<unsigned char> rgba = target->ReadRgba();
        std::vector<unsigned char> red(WIDTH * HEIGHT);
        for (int k = 0; k < WIDTH * HEIGHT; ++k) red[k] = rgba[k * 4];
        return red;
    }

    // The image sampled as the texture unit does: linear filtering between texel centres, repeating.
    float Sample(float u, float v) const {
        const float tx = u * IMAGE_SIZE - 0.5f, ty = v * IMAGE_SIZE - 0.5f;
        const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
        const float fx = tx - x0, fy = ty - y0;
        auto at = [&](int x, int y) {
            x = (x + IMAGE_SIZE) % IMAGE_SIZE;
            y = (y + IMAGE_SIZE) % IMAGE_SIZE;
            return scene.image[y * IMAGE_SIZE + x];
        };
        const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
        const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }

    HeadlessGui gui;
    NoiseScene scene;
    std::optional<OffscreenTarget> target;
};

TEST_F(NoiseSceneGl, FlatViewShowsTheImageAsGreyLevelsOnTheMagnifiedSquare) {
    LoadNoiseProgram();
    for (float magnify : {1.0f, 2.0f}) {
        scene.magnify = magnify;
        CreateTarget();
        const std::vector<unsigned char> red = Frame();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The camera 20 units away sees the ten-unit square at 1/1.5 of the half-width and 1/1.2 of the
        // half-height; the half turn about x puts image row 0 at the bottom.
        int inside = 0;
        for (int py = 5; py < HEIGHT; py += 37)
            for (int px = 5; px < WIDTH; px += 41) {
                const float x = 1.5f * ((px + 0.5f) / 500 - 1) / magnify;
                const float y = -1.2f * ((py + 0.5f) / 400 - 1) / magnify;
                const int got = red[py * WIDTH + px];
                if (std::fabs(x) > 0.502f || std::fabs(y) > 0.502f) {
                    EXPECT_EQ(got, 0) << "outside the square at " << px << "," << py;
                } else if (std::fabs(x) < 0.495f && std::fabs(y) < 0.495f) {
                    ++inside;
                    const float expected = Sample(x + 0.5f, 0.5f - y);
                    EXPECT_NEAR(got / 255.0f, expected, 0.02f) << "magnify " << magnify << " at " << px << "," << py;
                }
            }
        EXPECT_GT(inside, 50);
    }
}

// The flat view with a solid fill draws the grid's corner square: the same frame on the whole grid gives the
// same pixels, magnified or not, for a smooth and a white-noise image, but for rounding: the texture
// coordinate interpolated across one large triangle or a small one can part in its last bit, and a filtered
// texel then rounds the other way, by one level, on a few pixels in a thousand where neighbours differ most. With a wireframe fill the grid is
// drawn again, its lines as before, and the mapping view always draws the grid.
TEST_F(NoiseSceneGl, TheFlatImageOnTwoTrianglesDrawsTheGridsPixels) {
    LoadNoiseProgram();
    auto frameWith = [this](bool onSquare, GLenum fill) {
        scene.flatOnSquare = onSquare;
        CreateTarget();
        gui.NewFrame();
        scene.Update();
        glPolygonMode(GL_FRONT_AND_BACK, fill);  // after the update, which fills
        scene.Draw();
        gui.EndFrame();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        return target->ReadRgba();
    };
    for (NoiseType type : {NoiseType::Value, NoiseType::White})
        for (float magnify : {1.0f, 2.7f}) {
            SCOPED_TRACE(static_cast<int>(type));
            SCOPED_TRACE(magnify);
            scene.noiseType = static_cast<int32_t>(type);
            scene.magnify = magnify;
            const std::vector<unsigned char> grid = frameWith(false, GL_FILL);
            EXPECT_FALSE(scene.lastDrawOnSquare);
            const std::vector<unsigned char> square = frameWith(true, GL_FILL);
            EXPECT_TRUE(scene.lastDrawOnSquare);
            int differing = 0, largest = 0;
            for (size_t k = 0; k < grid.size(); ++k) {
                const int d = std::abs(int(grid[k]) - int(square[k]));
                differing += d > 0;
                largest = std::max(largest, d);
            }
            std::printf("[ square   ] %d channels differ, by up to %d\n", differing, largest);
            EXPECT_LE(largest, 1);
            EXPECT_LT(differing, static_cast<int>(grid.size() / 200));
        }
    scene.magnify = 1;
    const std::vector<unsigned char> gridLines = frameWith(false, GL_LINE);
    const std::vector<unsigned char> lines = frameWith(true, GL_LINE);
    EXPECT_FALSE(scene.lastDrawOnSquare);
    EXPECT_EQ(lines, gridLines);
    EXPECT_NE(lines, frameWith(true, GL_FILL)) << "the lines leave the background between them";
    scene.mapping = true;
    frameWith(true, GL_FILL);
    EXPECT_FALSE(scene.lastDrawOnSquare);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The texture is made by the first draw and refilled by the next ones, the grid's buffers are released after
// each draw, nothing is left bound for the next draw, and shutdown deletes the texture.
TEST_F(NoiseSceneGl, TextureIsKeptAndRefilledAndTheGridReleasedFrameAfterFrame) {
    LoadNoiseProgram();
    Frame();
    const GLuint texture = scene.imageTexture;
    ASSERT_TRUE(glIsTexture(texture));
    scene.noiseType = static_cast<int32_t>(NoiseType::White);  // a new image for the same objects
    const std::vector<unsigned char> red = Frame();
    EXPECT_EQ(scene.imageTexture, texture);
    int different = 0;  // white noise, not the value noise of the first frame, is on the screen
    for (size_t i = 0; i + 1 < red.size(); i += 997) different += red[i] != red[i + 1];
    EXPECT_GT(different, 10);

    const Mesh& grid = meshes[objects[NOISE_OBJECT].meshIndex];
    EXPECT_EQ(grid.vao, 0u);
    EXPECT_EQ(grid.vbo, 0u);
    EXPECT_EQ(grid.ebo, 0u);
    GLint boundProgram = -1, boundArray = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &boundProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundArray);
    EXPECT_EQ(boundProgram, 0);
    EXPECT_EQ(boundArray, 0);
    scene.ReleaseGpuResources();
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(scene.imageTexture, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(NoiseSceneGl, MappingViewShowsShadedTerrainBelowTheHorizon) {
    LoadNoiseProgram();
    scene.mapping = true;
    const std::vector<unsigned char> red = Frame();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Heights stay below the eye: the highest peak, at the far edge, is 2.5 units down and 25 away.
    int drawn = 0;
    std::vector<int> levels(256, 0);
    for (int py = 0; py < HEIGHT; ++py)
        for (int px = 0; px < WIDTH; ++px) {
            const int v = red[py * WIDTH + px];
            if (v == 0) continue;
            ASSERT_LT(py, 340) << "terrain above its highest possible peak at " << px << "," << py;
            ++drawn;
            ++levels[v];
        }
    EXPECT_GT(drawn, 20000);
    int distinct = 0;
    for (int count : levels) distinct += count > 0;
    EXPECT_GT(distinct, 60);  // lit relief, not a flat fill
}

class NoiseSceneGlDeathTest : public NoiseSceneGl {
protected:
    FreshProcessDeathTests style;

    // In this test's own folder: tests run side by side.
    std::string WriteShader(const std::string& name, const std::string& text) { return folder.Write(name, text); }

    TempFolder folder;
};

TEST_F(NoiseSceneGlDeathTest, ProgramWithoutEitherMatrixEndsTheProcess) {
    const std::string fragment = WriteShader("noise_test.frag",
        "#version 450 core\nin vec2 t;\nlayout(binding = 0) uniform sampler2D noise;\nout vec4 c;\n"
        "void main() { c = texture(noise, t); }\n");
    struct Case {
        const char* missing;
        const char* present;
    };
    for (const Case& c : {Case{"rotMat", "mvpMat"}, Case{"mvpMat", "rotMat"}}) {
        const std::string vertex = WriteShader(std::string("without_") + c.missing + ".vert",
            std::string("#version 450 core\nlayout(location = 0) in vec3 p;\nlayout(location = 2) in vec2 uv;\n"
                        "out vec2 t;\nuniform mat4 ") + c.present + ";\nvoid main() { t = uv; gl_Position = " +
                c.present + " * vec4(p, 1.0); }\n");
        shaderPrograms.Reset();
        LoadNoiseProgram(vertex, fragment);
        gui.NewFrame();
        scene.Update();
        EXPECT_EXIT(
            {
                std::fflush(stdout);  // what the child printed before belongs to the old stream
                dup2(2, 1);
                scene.Draw();
            },
            ::testing::ExitedWithCode(1), "^Uniform variable doesn't exist!!!\n$")
            << "without " << c.missing;
        gui.EndFrame();
    }
}
}  // namespace
