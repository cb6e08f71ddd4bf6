// The tools around the scenes, in frame order: timings and keys, the windows, the screenshot.
//
// Contents: frame hooks -- recording and the screenshot at the end -- shader reload and its "Shader errors"
// window -- mouse-look, recording and message hints
#include "app/workbench.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui_internal.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/options.hpp"
#include "app/scene_table.hpp"
#include "app/screenshot.hpp"
#include "app/window_places.hpp"
#include "core/camera.hpp"
#include "core/panel.hpp"
#include "render/pass_timers.hpp"
#include "render/stage_source.hpp"
#include "text/excerpt.hpp"

Workbench workbench;

namespace {
constexpr float HINT_GAP = 4;
constexpr const char* MOUSE_LOOK_HINT = "Mouse look is on: press Space to get the pointer back";
constexpr const char* RECORDING_FOLDER = "recordings";
constexpr const char* RECORDING_EXTENSION = ".mp4";
const ImVec2 RECORDING_HINT_POSITION(250, 10);  // where "Stats" starts, shown only while "Stats" is hidden
constexpr float MESSAGE_HINT_WIDTH = 400;        // about as wide as "Stats" opens

double Now() { return glfwGetTime(); }

// The GUI font has no glyph for bytes that are not UTF-8; show them as '?'.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) out += (c < 0x80) ? static_cast<char>(c) : '?';
    return out;
}

// The window's image size, 0 x 0 while it is minimised.
void ImageSize(GLFWwindow* window, int& width, int& height) {
    glfwGetFramebufferSize(window, &width, &height);
    if (glfwGetWindowAttrib(window, GLFW_ICONIFIED)) width = height = 0;
}

const ImGuiWindowFlags HINT_FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                    ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
}  // namespace

// ---- frame hooks ----------------------------------------------------------------

void Workbench::Init() {
    const GLubyte* name = glGetString(GL_RENDERER);
    renderer = name ? reinterpret_cast<const char*>(name) : "unknown renderer";
    preciseTimings = IsSoftwareRenderer(renderer);
    shaderWatch = std::make_unique<FileWatch>(SHADER_FOLDER);
}

void Workbench::SetFrameRate(int framesPerSecond, bool fixedStep) {
    fps = framesPerSecond;
    fixedStepOn = fixedStep;
}

void Workbench::ApplyFixedStep(ImGuiIO& io) const {
    if (fixedStepOn || recorder->IsRecording()) io.DeltaTime = 1.0f / static_cast<float>(fps);
}

void Workbench::BeginFrame() {
    const double now = Now();
    if (frameStart >= 0) stats.AddFrame(now, now - frameStart);
    frameStart = now;
    stats.AddPassReadings(now, passTimers.Collect());
    passTimers.enabled = statsVisible;
    passTimers.synchronised = preciseTimings;

    shaders.BeginFrame();
    ApplyHideGuiKey();
    if (ImGui::IsKeyPressed(GLFW_KEY_F5, false)) reloadRequested = true;
    // Looked at even with the box off, so that ticking it does not reload for a save made before.
    if (shaderWatch && shaderWatch->Changed(now) && reloadOnSave) reloadRequested = true;
    if (ImGui::IsKeyPressed(GLFW_KEY_F12, false)) screenshotRequested = true;
    if (ImGui::IsKeyPressed(GLFW_KEY_F9, false)) recordToggleRequested = true;
    // Before the scene updates or draws, so no program is in use while the table changes.
    if (reloadRequested) RunUserAction("Shaders not reloaded", [this] { ReloadShaders(); });
    reloadRequested = false;
}

void Workbench::ApplyHideGuiKey() {
    // Typing in a field must not hide the windows under the user's hands.
    if (ImGui::IsKeyPressed(HIDE_GUI_KEY, false) && !ImGui::GetIO().WantTextInput) ToggleGui();
}

void Workbench::ToggleGui() {
    panelsHidden = !panelsHidden;
    if (!panelsHidden) return;
    // Nothing hidden keeps the keyboard or stays open: a hidden field would swallow the keys.
    ImGui::ClosePopupsOverWindow(nullptr, false);
    ImGui::FocusWindow(nullptr);
}

void Workbench::BeginUpdate() { updateStart = Now(); }

void Workbench::EndUpdate() {
    const double now = Now();
    lastUpdateSeconds = now - updateStart;
    stats.AddUpdateTime(now, lastUpdateSeconds);
}

void Workbench::NoteCameraWindow(ImVec2 position, ImVec2 size) {
    cameraWindowPosition = position;
    cameraWindowSize = size;
}

void Workbench::AfterSceneDraw(GLFWwindow* window, const Scene* scene, bool lastFrame) {
    const double now = Now();
    if (statsVisible) {
        const DepthMapSize depthMap = scene->DepthMap();
        const RecordingStatus recording{recorder->IsRecording(), recorder->Path(), recorder->Frames(),
                                        recorder->Seconds()};
        const StatsWindowActions actions =
            stats.Draw(now, passTimers.FramePasses(), renderer, depthMap.width, depthMap.height, recording,
                       preciseTimings, reloadOnSave, scene->DrawSummary());
        if (actions.screenshot) screenshotRequested = true;
        if (actions.reloadShaders) reloadRequested = true;
        if (actions.record) recordToggleRequested = true;
    } else if (recorder->IsRecording()) {
        DrawRecordingHint();
    } else {
        const std::string message = stats.MessageShown(now);
        if (!message.empty()) DrawMessageHint(message);
    }
    DrawShaderErrors();
    shaders.Draw(scene, shaderFailures);
    if (camera.followMouse) DrawMouseLookHint();

    if (recordToggleRequested) RunUserAction("Recording failed", [&] { ToggleRecording(window, scene); });
    recordToggleRequested = false;
    if (recorder->IsRecording()) RunUserAction("Recording failed", [&] { RecordFrame(window); });
    if (screenshotRequested) {
        screenshotRequested = false;
        RunUserAction("Screenshot not saved", [&] {
            int width = 0, height = 0;
            ImageSize(window, width, height);
            // A screenshot that could not be saved is an error like the others: in red, for longer.
            const ScreenshotResult result = TakeScreenshot(SceneName(scene), width, height);
            if (result.saved)
                Report(result.message);
            else
                ReportError(result.message);
        });
    }
    if (lastFrame && !endScreenshotPath.empty()) SaveEndScreenshot(window);
}

void Workbench::RunUserAction(const std::string& failure, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        ReportError(failure + ": " + error.what());
    }
}

int Workbench::Finish() {
    if (recorder->IsRecording()) StopRecording();
    return outputFailed ? OUTPUT_ERROR_STATUS : 0;
}

void Workbench::Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    stats.ShowMessage(Now(), line);
}

// Errors also bring the "Stats" window back, so the message is on screen.
void Workbench::ReportError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    stats.ShowError(Now(), line);
    statsVisible = true;
}

// ---- recording and the screenshot at the end -----------------------------------------

void Workbench::RecordFromStart(GLFWwindow* window, const std::string& path) {
    commandLineRecording = true;
    if (!StartRecording(window, path)) outputFailed = true;
}

void Workbench::ToggleRecording(GLFWwindow* window, const Scene* scene) {
    if (recorder->IsRecording()) {
        StopRecording();
        return;
    }
    commandLineRecording = false;
    std::string error;
    const std::string path = FreeStampedPath(RECORDING_FOLDER, SceneName(scene), RECORDING_EXTENSION, error);
    if (path.empty())
        ReportError("Recording not started: " + error);
    else
        StartRecording(window, path);
}

bool Workbench::StartRecording(GLFWwindow* window, const std::string& path) {
    int width = 0, height = 0;
    ImageSize(window, width, height);
    std::string message;
    const bool started = recorder->Start(path, fps, width, height, message);
    if (started)
        Report(message);
    else
        ReportError(message);
    return started;
}

void Workbench::StopRecording() {
    std::string message;
    if (recorder->Stop(message)) {
        Report(message);
        return;
    }
    ReportError(message);
    if (commandLineRecording) outputFailed = true;
}

// While the window is minimised there is no image, and no frame is added.
void Workbench::RecordFrame(GLFWwindow* window) {
    int width = 0, height = 0;
    ImageSize(window, width, height);
    if (width <= 0 || height <= 0) return;
    std::string message;
    if (recorder->AddFrame(ReadBackRows(width, height, 3), message)) return;
    ReportError(message);
    if (commandLineRecording) outputFailed = true;
}

void Workbench::SaveEndScreenshot(GLFWwindow* window) {
    int width = 0, height = 0;
    ImageSize(window, width, height);
    std::string error = "the window has no image (minimised or 0 x 0)";
    if (width > 0 && height > 0 && WritePng(endScreenshotPath, ReadBackBuffer(width, height), error)) {
        Report("Screenshot saved: " + endScreenshotPath);
        return;
    }
    ReportError("Screenshot not saved: " + error);
    outputFailed = true;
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
    // It must not take the keyboard from a field being typed in (a source window saved with a mistake).
    BeginPanel(SHADER_ERRORS_RECT, ImGui::GetIO().WantTextInput ? ImGuiWindowFlags_NoFocusOnAppearing : 0);
    ImGui::TextWrapped("%zu program(s) kept their previous version. Fix the file and press F5 (or \"Reload "
                       "shaders\") again.",
                       shaderFailures.size());
    for (size_t i = 0; i < shaderFailures.size(); ++i) {
        const ShaderFailure& failure = shaderFailures[i];
        ImGui::Separator();
        ImGui::Text("%s  %s", failure.program.c_str(), Printable(ShownPath(failure.file)).c_str());
        // Each message that names a file and a line opens the file's window there.
        ImGui::PushID(static_cast<int>(i));
        const std::vector<CompileMessage> messages = ParseCompileLog(failure.log);
        for (size_t m = 0; m < messages.size(); ++m) {
            const std::string place =
                std::filesystem::path(messages[m].file).filename().string() + ":" + std::to_string(messages[m].line);
            ImGui::PushID(static_cast<int>(m));
            if (PanelButton(Printable(place).c_str())) shaders.OpenSource(messages[m].file, messages[m].line);
            ImGui::PopID();
            if (m + 1 < messages.size()) ImGui::SameLine();
        }
        ImGui::PopID();
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(Printable(CutText(failure.log, MAX_SHOWN_TEXT_BYTES)).c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
}

// ---- mouse-look, recording and message hints ----------------------------------------------------

// A line just above the "Camera" window (below it when the window sits at the top of the screen).
void Workbench::DrawMouseLookHint() {
    const float hintHeight = ImGui::GetTextLineHeight() + 2 * ImGui::GetStyle().WindowPadding.y;
    float y = cameraWindowPosition.y - hintHeight - HINT_GAP;
    if (y < 0) y = cameraWindowPosition.y + cameraWindowSize.y + HINT_GAP;
    ImGui::SetNextWindowPos(ImVec2(cameraWindowPosition.x, y));
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("##mouse look hint", nullptr, HINT_FLAGS);
    ImGui::TextUnformatted(MOUSE_LOOK_HINT);
    ImGui::End();
}

// With "Stats" hidden, the status message (where a recording was saved, a screenshot's path) still shows for
// its few seconds where "Stats" would be, wrapped to that window's width.
void Workbench::DrawMessageHint(const std::string& message) {
    ImGui::SetNextWindowPos(RECORDING_HINT_POSITION);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("##message hint", nullptr, HINT_FLAGS);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + MESSAGE_HINT_WIDTH);
    ImGui::TextUnformatted(Printable(message).c_str());
    ImGui::PopTextWrapPos();
    ImGui::End();
}

// With "Stats" hidden, a line where it would be still says that a recording runs.
void Workbench::DrawRecordingHint() {
    ImGui::SetNextWindowPos(RECORDING_HINT_POSITION);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("##recording hint", nullptr, HINT_FLAGS);
    ImGui::TextColored(ImVec4(1.0f, 0.25f, 0.2f, 1.0f), "REC");
    ImGui::SameLine();
    ImGui::Text("%llu frames, %.1f s (F9 stops)", static_cast<unsigned long long>(recorder->Frames()),
                recorder->Seconds());
    ImGui::End();
}
