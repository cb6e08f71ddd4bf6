// What the program adds around its scenes for people who study and change them: the "Stats" window,
// screenshots (F12), live shader editing (F5) with its "Shader errors" window, and the mouse-look hint.
// The application calls it at fixed points of the frame; it changes nothing a scene does.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

#include "app/core/scene.hpp"
#include "app/stats_window.hpp"
#include "render/shader_program_table.hpp"

struct GLFWwindow;

class Workbench {
public:
    // Once the context is current and the GUI exists.
    void Init();
    // After the GUI's new frame, before any control or scene update: frame time, timer results, F5 and F12.
    void BeginFrame();
    // Around the current scene's update, for its CPU time.
    void BeginUpdate();
    void EndUpdate();
    // Where the "Camera" window is this frame (the mouse-look hint sits next to it).
    void NoteCameraWindow(ImVec2 position, ImVec2 size);
    // After the scene's draw and its panels, before the GUI renders: the Stats and error windows, then the
    // screenshot (read before the GUI is drawn, so the file holds the scene's image without any GUI window).
    void AfterSceneDraw(GLFWwindow* window, const Scene* scene);

    // Rebuilds every program; failures go to the "Shader errors" window, a summary to stdout and the status line.
    void ReloadShaders();

    bool statsVisible = true;
    const std::vector<ShaderFailure>& ShaderFailures() const { return shaderFailures; }

private:
    void DrawShaderErrors();
    void DrawMouseLookHint();
    void Report(const std::string& line);

    StatsWindow stats;
    std::vector<ShaderFailure> shaderFailures;
    std::string renderer;
    double frameStart = -1;
    double updateStart = 0;
    bool reloadRequested = false;
    bool screenshotRequested = false;
    ImVec2 cameraWindowPosition{10, 730};
    ImVec2 cameraWindowSize{232, 60};
};

extern Workbench workbench;
