// The real frame loop around its input and its test seam: key taps through the window's callbacks, and
// the completed-frame count written for window tests.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/application.hpp"
#include "core/camera.hpp"
#include "support/application_test.hpp"

namespace {
using FrameInput = ApplicationTest;

// Sends a key event the way GLFW does: to the callback installed on the window (the GUI back-end's,
// which passes it on to the program's own).
void SendKey(GLFWwindow* window, int key, int action) {
    const GLFWkeyfun installed = glfwSetKeyCallback(window, nullptr);
    glfwSetKeyCallback(window, installed);
    ASSERT_NE(installed, nullptr);
    installed(window, key, glfwGetKeyScancode(key), action, 0);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}  // namespace

TEST_F(FrameInput, AKeyTappedBetweenTwoFramesActsInExactlyOneFrame) {
    Application& app = App();
    app.InitGui();
    app.SelectScene(SceneButton::Model);
    app.Frame();
    const Vec3 start = camera.position;

    // W moves the camera one step per frame it is down.
    SendKey(app.Window(), GLFW_KEY_W, GLFW_PRESS);
    SendKey(app.Window(), GLFW_KEY_W, GLFW_RELEASE);
    app.Frame();
    EXPECT_FLOAT_EQ(camera.position.z, start.z - camera.speed);
    app.Frame();
    app.Frame();
    EXPECT_FLOAT_EQ(camera.position.z, start.z - camera.speed);

    // Space toggles mouse look when it is released: a tap toggles it once.
    const bool following = camera.followMouse;
    SendKey(app.Window(), GLFW_KEY_SPACE, GLFW_PRESS);
    SendKey(app.Window(), GLFW_KEY_SPACE, GLFW_RELEASE);
    app.Frame();
    app.Frame();
    app.Frame();
    EXPECT_EQ(camera.followMouse, !following);
    app.Shutdown();
}

TEST_F(FrameInput, ReportsEachCompletedFrameToTheNamedFile) {
    const std::string path = testing::TempDir() + "vorlo_frames_" + std::to_string(getpid());
    std::remove(path.c_str());
    setenv("VORLO_FRAME_FILE", path.c_str(), 1);
    Application& app = App();
    unsetenv("VORLO_FRAME_FILE");
    app.InitGui();
    EXPECT_EQ(ReadFile(path), "");  // nothing before the first frame
    for (int frame = 1; frame <= 3; ++frame) {
        app.Frame();
        EXPECT_EQ(ReadFile(path), std::to_string(frame) + "\n");
    }
    std::ifstream temporary(path + ".tmp");
    EXPECT_FALSE(temporary.good()) << "the temporary file is renamed, never left behind";
    app.Shutdown();
    std::remove(path.c_str());
}
