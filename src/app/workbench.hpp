// What the program adds around its scenes for people who study and change them: the "Stats" window,
// screenshots (F12), recordings (F9) with the fixed step, live shader editing (F5) with its "Shader errors"
// window, the mouse-look hint, and the key that hides every window (F1).
// The application calls it at fixed points of the frame; it changes nothing a scene does.
#pragma once

#include <imgui.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/file_watch.hpp"
#include "app/recorder.hpp"
#include "app/shaders_window.hpp"
#include "app/stats_window.hpp"
#include "core/scene.hpp"
#include "render/shader_program_table.hpp"

struct GLFWwindow;

class Workbench {
public:
    // Once the context is current and the GUI exists.
    void Init();
    // Frames per second of recordings and of the fixed step; with fixedStep the step is on even when not
    // recording.
    void SetFrameRate(int framesPerSecond, bool fixedStep);
    // Starts recording before a frame (the command line's "--record"); after a failure the frames still run,
    // and Finish gives status 1.
    void RecordFromStart(GLFWwindow* window, const std::string& path);
    // Saves the last frame, without the GUI windows, to path when the program ends ("--screenshot").
    void ScreenshotAtEnd(const std::string& path) { endScreenshotPath = path; }
    // After the GUI back-ends' new frame, before the GUI's: while recording or with the fixed step on, the
    // frame time every clock reads is exactly one step.
    void ApplyFixedStep(ImGuiIO& io) const;
    // After the GUI's new frame, before any control or scene update: frame time, timer results, F1, F5, F9 and F12.
    void BeginFrame();
    // Around the current scene's update, for its CPU time.
    void BeginUpdate();
    void EndUpdate();
    // Where the "Camera" window is this frame (the mouse-look hint sits next to it).
    void NoteCameraWindow(ImVec2 position, ImVec2 size);
    // After the scene's draw and its panels, before the GUI renders: the Stats and error windows, then the
    // recording's frame and the screenshots (read before the GUI is drawn, so they hold the scene's image
    // without any GUI window). lastFrame: the program ends after this frame.
    void AfterSceneDraw(GLFWwindow* window, const Scene* scene, bool lastFrame);
    // When the frames are over: ends a recording. Returns the exit status: OUTPUT_ERROR_STATUS when a recording
    // or screenshot the command line asked for failed, 0 otherwise.
    int Finish();

    // The hide key, unless a text field has the keyboard: ToggleGui.
    void ApplyHideGuiKey();
    // Hides every window (they take no input while hidden) or shows them again.
    void ToggleGui();

    // Rebuilds every program; failures go to the "Shader errors" window, a summary to stdout and the status line.
    void ReloadShaders();

    bool statsVisible = true;
    // The "Shaders" window and the source windows it opens.
    ShadersWindow shaders;
    // "Reload on save": a change to a file in the shader folder reloads the shaders as F5 does.
    bool reloadOnSave = true;
    // "Precise timings": pass times synchronised with glFinish; on from the start on a software renderer.
    bool preciseTimings = false;
    double lastUpdateSeconds = 0;  // how long the current scene's last update took
    // The frame and pass figures the "Stats" window shows.
    StatsWindow& Stats() { return stats; }
    const std::vector<ShaderFailure>& ShaderFailures() const { return shaderFailures; }

private:
    void DrawShaderErrors();
    void DrawMouseLookHint();
    void DrawRecordingHint();
    void DrawMessageHint(const std::string& message);
    void ToggleRecording(GLFWwindow* window, const Scene* scene);
    bool StartRecording(GLFWwindow* window, const std::string& path);
    void StopRecording();
    void RecordFrame(GLFWwindow* window);
    void SaveEndScreenshot(GLFWwindow* window);
    void Report(const std::string& line);
    void ReportError(const std::string& line);
    // Runs what the user asked for (a key, a button); an error it throws is reported as "<failure>: <why>"
    // like its other failures, and the program goes on.
    void RunUserAction(const std::string& failure, const std::function<void()>& action);

    StatsWindow stats;
    std::vector<ShaderFailure> shaderFailures;
    std::string renderer;
    double frameStart = -1;
    double updateStart = 0;
    bool reloadRequested = false;
    std::unique_ptr<FileWatch> shaderWatch;  // made by Init
    bool screenshotRequested = false;
    bool recordToggleRequested = false;
    // Held by pointer so that a workbench can be replaced by a fresh one (a recorder owns a process).
    std::unique_ptr<Recorder> recorder = std::make_unique<Recorder>();
    int fps = 30;
    bool fixedStepOn = false;
    bool commandLineRecording = false;  // the recording running came from "--record"
    bool outputFailed = false;          // a recording or screenshot of the command line failed
    std::string endScreenshotPath;
    ImVec2 cameraWindowPosition{10, 730};
    ImVec2 cameraWindowSize{232, 60};
};

extern Workbench workbench;
