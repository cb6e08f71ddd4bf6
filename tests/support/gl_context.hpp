// A hidden window with an OpenGL 4.5 core context for tests that talk to the driver.
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

// Creates the context once per process (each GL test runs in its own process) and keeps it current.
class GlTest : public ::testing::Test {
protected:
    static GLFWwindow* Window() {
        static GLFWwindow* window = CreateHiddenWindow();
        return window;
    }

    void SetUp() override {
        ASSERT_NE(Window(), nullptr) << "no OpenGL 4.5 core context (is a display set?)";
        glfwMakeContextCurrent(Window());
        while (glGetError() != GL_NO_ERROR) {
        }
    }

private:
    static GLFWwindow* CreateHiddenWindow() {
        if (!glfwInit()) return nullptr;
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 5);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        GLFWwindow* window = glfwCreateWindow(1000, 800, "gl test", nullptr, nullptr);
        if (!window) return nullptr;
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) return nullptr;
        while (glGetError() != GL_NO_ERROR) {
        }
        return window;
    }
};
