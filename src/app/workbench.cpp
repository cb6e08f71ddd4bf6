// The tools around the scenes, in frame order: timings and keys, the windows, the screenshot.
//
// Contents: frame hooks -- shader reload and its "Shader errors" window -- mouse-look hint
#include "app/workbench.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

#include "app/core/camera.hpp"
#include "app/core/panel.hpp"
#include "app/scene_table.hpp"
#include "app/screenshot.hpp"
#include "render/pass_timers.hpp"

Workbench workbench;

namespace {
constexpr float HINT_GAP = 4;
constexpr const char* MOUSE_LOOK_HINT = "Mouse look is on: press Space to get the pointer back";

double Now() { return glfwGetTime(); }

// The GUI font has no glyph for bytes that are not UTF-8; show them as '?'.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += (c < 0x80) ? static_cast<char>(c) : '?';
    return out;
}
}  // namespace

// ---- frame hooks ----------------------------------------------------------------

void Workbench::Init() {
    const GLubyte* name = glGetString(GL_RENDERER);
    renderer = name ? reinterpret_cast<const char*>(name) : "unknown renderer";
}

void Workbench::BeginFrame() {
    const double now = Now();
    if (frameStart >= 0) stats.AddFrame(now, now - frameStart);
    frameStart = now;
    stats.AddPassReadings(now, passTimers.Collect());
    passTimers.enabled = statsVisible;

    if (ImGui::IsKeyPressed(GLFW_KEY_F5, false)) reloadRequested = true;
    if (ImGui::IsKeyPressed(GLFW_KEY_F12, false)) screenshotRequested = true;
    // Before the scene updates or draws, so no program is in use while the table changes.
    if (reloadRequested) ReloadShaders();
    reloadRequested = false;
}

void Workbench::BeginUpdate() { updateStart = Now(); }

void Workbench::EndUpdate() {
    const double now = Now();
    stats.AddUpdateTime(now, now - updateStart);
}

void Workbench::NoteCameraWindow(ImVec2 position, ImVec2 size) {
    cameraWindowPosition = position;
    cameraWindowSize = size;
}

void Workbench::AfterSceneDraw(GLFWwindow* window, const Scene* scene) {
    const double now = Now();
    if (statsVisible) {
        const DepthMapSize depthMap = SceneDepthMapSize(scene);
        const StatsWindowActions actions =
            stats.Draw(now, passTimers.FramePasses(), renderer, depthMap.width, depthMap.height);
        if (actions.screenshot) screenshotRequested = true;
        if (actions.reloadShaders) reloadRequested = true;
    }
    DrawShaderErrors();
    if (camera.followMouse) DrawMouseLookHint();

    if (screenshotRequested) {
        screenshotRequested = false;
        int width = 0, height = 0;
        glfwGetFramebufferSize(window, &width, &height);
        if (glfwGetWindowAttrib(window, GLFW_ICONIFIED)) width = height = 0;
        const ScreenshotResult result = TakeScreenshot(SceneName(scene), width, height);
        Report(result.message);
    }
}

void Workbench::Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    stats.ShowMessage(Now(), line);
}

// ---- shader reload and its "Shader errors" window ----------------------------------

void Workbench::ReloadShaders() {
    shaderFailures = shaderPrograms.ReloadAll();
    for (const ShaderFailure& failure : shaderFailures)
        std::printf("Shader reload: %s: %s\n%s\n", failure.program.c_str(), failure.file.c_str(),
                    failure.log.c_str());
    const size_t rebuilt = PROGRAM_COUNT - shaderFailures.size();
    if (shaderFailures.empty())
        Report("Shaders reloaded: all " + std::to_string(PROGRAM_COUNT) + " programs rebuilt");
    else
        Report("Shaders reloaded: " + std::to_string(rebuilt) + " of " + std::to_string(PROGRAM_COUNT) +
               " rebuilt, see \"Shader errors\"");
}

void Workbench::DrawShaderErrors() {
    if (shaderFailures.empty()) return;
    BeginPanel("Shader errors");
    ImGui::TextWrapped("%zu program(s) kept their previous version. Fix the file and press F5 (or \"Reload "
                       "shaders\") again.",
                       shaderFailures.size());
    for (const ShaderFailure& failure : shaderFailures) {
        ImGui::Separator();
        ImGui::Text("%s  %s", failure.program.c_str(), Printable(failure.file).c_str());
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(Printable(failure.log).c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
}

// ---- mouse-look hint ----------------------------------------------------------------

// A line just above the "Camera" window (below it when the window sits at the top of the screen).
void Workbench::DrawMouseLookHint() {
    const float hintHeight = ImGui::GetTextLineHeight() + 2 * ImGui::GetStyle().WindowPadding.y;
    float y = cameraWindowPosition.y - hintHeight - HINT_GAP;
    if (y < 0) y = cameraWindowPosition.y + cameraWindowSize.y + HINT_GAP;
    ImGui::SetNextWindowPos(ImVec2(cameraWindowPosition.x, y));
    ImGui::SetNextWindowBgAlpha(0.75f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin("##mouse look hint", nullptr, flags);
    ImGui::TextUnformatted(MOUSE_LOOK_HINT);
    ImGui::End();
}
