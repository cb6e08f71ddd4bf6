// Start-up against the real driver: the GL state the first frame starts from, the programs, the meshes,
// the light's line program, and a frame with each scene.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/application.hpp"
#include "core/camera.hpp"
#include "curves/renderer_2d.hpp"
#include "geometry/mesh_library.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"
#include "support/application_test.hpp"
#include "support/offscreen_target.hpp"

namespace {
using ApplicationStartup = ApplicationTest;

// If GL refuses a name it writes nothing, so value keeps its 0.
GLint Get(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
}  // namespace

TEST_F(ApplicationStartup, LeavesTheStateTheFirstFrameStartsFrom) {
    // Called for its effect alone: the checks below read the state it leaves, before any frame has
    // run.
    App();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The array holds x, y, width and height, so entries 2 and 3 are the size.
    EXPECT_EQ(viewport[2], 1000);
    EXPECT_EQ(viewport[3], 800);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The new colour is weighted by its alpha and the old one by the rest: at alpha 0.25 a pixel
    // becomes a quarter new and three quarters old.
    EXPECT_EQ(Get(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(Get(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // With GL_LEQUAL a fragment at the depth already stored still passes; GL_LESS would drop it.
    EXPECT_EQ(Get(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Get(GL_DRAW_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(Get(GL_POLYGON_MODE), GL_FILL);
    EXPECT_EQ(shaderPrograms.Programs().size(), PROGRAM_COUNT);
    // A name counts as a vertex array only once the object exists, so a mesh that merely reserved
    // a name would fail here.
    for (const Mesh& mesh : meshes) EXPECT_TRUE(glIsVertexArray(mesh.vao));
    // The aspect follows the viewport checked above: 1000 / 800 = 1.25.
    EXPECT_FLOAT_EQ(camera.aspect, 1.25f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ApplicationStartup, LightLineProgramDrawsOpaqueWhite) {
    App();
    GLint linked = 0;
    glGetProgramiv(light.lineProgram, GL_LINK_STATUS, &linked);
    ASSERT_TRUE(linked);
    // The long edge from (3, -1) to (-1, 3) passes through (1, 1), so the square from -1 to 1 lies
    // inside one triangle.
    const float triangle[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};  // covers the whole viewport
    GLuint vao = 0, vbo = 0;
    glCreateVertexArrays(1, &vao);
    glCreateBuffers(1, &vbo);
    glNamedBufferData(vbo, sizeof triangle, triangle, GL_STATIC_DRAW);
    // The stride of 12 bytes is three floats of 4 bytes. Attribute 0 reads from binding point 0
    // unless told otherwise, so no call has to connect the two.
    glVertexArrayVertexBuffer(vao, 0, vbo, 0, 12);
    glVertexArrayAttribFormat(vao, 0, 3, GL_FLOAT, GL_FALSE, 0);
    glEnableVertexArrayAttrib(vao, 0);
    glUseProgram(light.lineProgram);
    glUniformMatrix4fv(glGetUniformLocation(light.lineProgram, "mvpMat"), 1, GL_FALSE, Mat4::Identity().Data());
    glClearColor(0, 0, 0, 1);
    // Black makes a white pixel proof of the draw, and clearing depth keeps older depths from
    // hiding the triangle.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Nothing has swapped the buffers since the draw, so the pixel is still in the back buffer;
    // (500, 400) is the middle of the 1000 x 800 window.
    glReadBuffer(GL_BACK);
    EXPECT_EQ(ReadRgbaPixel(500, 400), (Rgba{255, 255, 255, 255}));
}

TEST_F(ApplicationStartup, EveryScenesFramesRunWithoutGlErrors) {
    Application& app = App();
    app.InitGui();
    for (SceneButton button : {SceneButton::Model, SceneButton::Noise, SceneButton::Curve, SceneButton::Shadow,
                               SceneButton::Final}) {
        app.SelectScene(button);
        app.Frame();
        // The second frame runs on whatever the first one after the switch kept or released.
        app.Frame();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "scene " << static_cast<int>(button);
    }
    app.Shutdown();
}

TEST_F(ApplicationStartup, ShutdownDeletesEachMeshNameOnce) {
    Application& app = App();
    app.InitGui();
    app.Frame();  // the start scene's draws release their meshes' objects after drawing
    // Objects made since may get the released names again; shutdown must leave them alone.
    GLuint vertexArrays[6] = {};
    GLuint buffers[12] = {};
    // glCreate makes the objects at once, where glGen would only reserve names and the glIs checks
    // at the end would read false.
    glCreateVertexArrays(6, vertexArrays);
    glCreateBuffers(12, buffers);
    app.Shutdown();
    for (const Mesh& mesh : meshes) {
        // Zero is the name GL ignores when deleting, so a further release of the same mesh does no
        // harm.
        EXPECT_EQ(mesh.vao, 0u);
        EXPECT_EQ(mesh.vbo, 0u);
        EXPECT_EQ(mesh.ebo, 0u);
    }
    for (GLuint vertexArray : vertexArrays) EXPECT_TRUE(glIsVertexArray(vertexArray)) << vertexArray;
    for (GLuint buffer : buffers) EXPECT_TRUE(glIsBuffer(buffer)) << buffer;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// What the scenes and the 2D renderer keep from frame to frame goes at shutdown, so that a program started
// again in the same process (as the tests start it) makes its own instead of drawing with names of a context
// that is gone.
TEST_F(ApplicationStartup, ShutdownReleasesWhatIsKeptFromFrameToFrame) {
    Application& app = App();
    app.InitGui();
    app.SelectScene(SceneButton::Noise);
    app.Frame();
    app.SelectScene(SceneButton::Final);
    // Switched on before the frame so that the rail batch has a vertex array to check.
    finalScene.rollercoaster = true;
    app.Frame();
    // The names are copied now because Shutdown sets the holders back to 0, as the last checks
    // confirm.
    std::vector<GLuint> vertexArrays = {finalScene.keptTerrain.VertexArray(), finalScene.railBatch.VertexArray()};
    std::vector<GLuint> buffers;
    for (const auto& shape : renderer2D.shapes) {
        vertexArrays.push_back(shape.second.vao);
        GLint vertexBuffer = 0;
        // The buffer is asked from the vertex array itself, as the one attached to its binding
        // point 0.
        glGetVertexArrayIndexediv(shape.second.vao, 0, GL_VERTEX_BINDING_BUFFER, &vertexBuffer);
        buffers.push_back(static_cast<GLuint>(vertexBuffer));
    }
    ASSERT_EQ(buffers.size(), 3u) << "line, triangle and ellipse";
    const GLuint textures[] = {noiseScene.imageTexture, shadowScene.depthTexture, finalScene.depthTexture};
    const GLuint framebuffers[] = {shadowScene.framebuffer, finalScene.depthFramebuffer};
    // Without these checks a name that never was an object would pass the checks after Shutdown
    // for the wrong reason.
    for (GLuint vertexArray : vertexArrays) ASSERT_TRUE(glIsVertexArray(vertexArray)) << vertexArray;
    for (GLuint texture : textures) ASSERT_TRUE(glIsTexture(texture)) << texture;
    for (GLuint framebuffer : framebuffers) ASSERT_TRUE(glIsFramebuffer(framebuffer)) << framebuffer;
    for (GLuint buffer : buffers) ASSERT_TRUE(glIsBuffer(buffer)) << buffer;

    app.Shutdown();
    for (GLuint vertexArray : vertexArrays) EXPECT_FALSE(glIsVertexArray(vertexArray)) << vertexArray;
    for (GLuint texture : textures) EXPECT_FALSE(glIsTexture(texture)) << texture;
    for (GLuint framebuffer : framebuffers) EXPECT_FALSE(glIsFramebuffer(framebuffer)) << framebuffer;
    for (GLuint buffer : buffers) EXPECT_FALSE(glIsBuffer(buffer)) << buffer;
    EXPECT_TRUE(renderer2D.shapes.empty());
    EXPECT_EQ(finalScene.keptTerrain.VertexArray(), 0u);
    EXPECT_EQ(finalScene.railBatch.VertexArray(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
