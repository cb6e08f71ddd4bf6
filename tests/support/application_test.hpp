// The real program, started afresh for each test in a window of its own that goes with the test.
#pragma once

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>

#include "app/application.hpp"
#include "app/key_taps.hpp"
#include "app/workbench.hpp"
#include "objects/render_object.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "support/gl_context.hpp"

class ApplicationTest : public ::testing::Test {
protected:
    // Starts the program on first use, so that a test can set its environment before.
    Application& App() {
        if (!app) app = std::make_unique<Application>("Team Vorlo Graphic Project");
        return *app;
    }

    // What a new process starts with: the scenes, tables and tools as before the first frame.
    void SetUp() override {
        ForgetContextObjects();
        ResetObjects();
        ResetMeshes();
        meshScene = MeshScene();
        noiseScene = NoiseScene();
        curveScene = CurveScene();
        shadowScene = ShadowScene();
        finalScene = FinalScene();
        workbench = Workbench();
        keyTaps = KeyTaps();
    }

    void TearDown() override {
        if (!app) return;
        if (ImGui::GetCurrentContext() != nullptr) app->Shutdown();  // the test stopped before its shutdown
        ForgetContextObjects();
        glfwDestroyWindow(app->Window());
        app.reset();
    }

private:
    std::unique_ptr<Application> app;
};
