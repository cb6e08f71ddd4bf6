// A hidden window with an OpenGL 4.5 core context for tests that talk to the driver.
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "core/camera.hpp"
#include "curves/renderer_2d.hpp"
#include "geometry/mesh_library.hpp"
#include "render/gl_errors.hpp"
#include "render/light.hpp"
#include "render/pass_timers.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"

// Drops, without deleting, every GL name and window handle the program's globals hold. Each test has a
// context of its own: a name left from another context names nothing here, or someone else's object, and
// deleting it could take that object away.
inline void ForgetContextObjects() {
    shaderPrograms.Reset();
    camera = Camera();
    light = Light();
    renderer2D = Renderer2D();
    passTimers = PassTimers();
    for (Mesh& mesh : meshes) mesh.vao = mesh.vbo = mesh.ebo = 0;
    shadowScene.framebuffer = shadowScene.depthTexture = 0;
    finalScene.depthFramebuffer = finalScene.depthTexture = 0;
    finalScene.keptTerrain = KeptTerrain();
    finalScene.railBatch = RailBatch();
    finalScene.terrainHeightsChanged = true;
    noiseScene.imageTexture = 0;
}

// Each test gets a fresh hidden window and context, destroyed after it: no GL object or state passes from
// one test to the next, whichever order they run in and whether they share a process or not.
class GlTest : public ::testing::Test {
protected:
    // A fixture creates its GL objects and state here, and releases them in TearDownGl; neither runs
    // without a context.
    virtual void SetUpGl() {}
    virtual void TearDownGl() {}

    GLFWwindow* Window() const { return window; }

    void SetUp() final {
        ForgetContextObjects();
        window = CreateHiddenWindow();
        ASSERT_NE(window, nullptr) << "no OpenGL 4.5 core context (is a display set?)";
        SetUpGl();
    }

    void TearDown() final {
        if (window == nullptr) return;
        TearDownGl();
        CheckGlErrors("at the end of the test");
        ForgetContextObjects();
        glfwDestroyWindow(window);
        window = nullptr;
    }

private:
    static GLFWwindow* CreateHiddenWindow() {
        static const bool initialised = glfwInit();
        if (!initialised) return nullptr;
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 5);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        HintGlErrorChecks();
        GLFWwindow* created = glfwCreateWindow(1000, 800, "gl test", nullptr, nullptr);
        glfwDefaultWindowHints();  // a window made later (the program's) gets only the hints it sets
        if (!created) return nullptr;
        glfwMakeContextCurrent(created);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) {
            glfwDestroyWindow(created);
            return nullptr;
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        StartGlErrorChecks();
        return created;
    }

    GLFWwindow* window = nullptr;
};

// A fixture member that runs the fixture's death tests in a fresh process of their own ("threadsafe"
// style; a forked child would share the parent's context) and gives the process its style back after.
class FreshProcessDeathTests {
public:
    FreshProcessDeathTests() { ::testing::GTEST_FLAG(death_test_style) = "threadsafe"; }
    ~FreshProcessDeathTests() { ::testing::GTEST_FLAG(death_test_style) = saved; }
    FreshProcessDeathTests(const FreshProcessDeathTests&) = delete;
    FreshProcessDeathTests& operator=(const FreshProcessDeathTests&) = delete;

private:
    std::string saved = ::testing::GTEST_FLAG(death_test_style);
};
