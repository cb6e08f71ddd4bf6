// The application object: window and context, start-up order, the frame loop and shutdown.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/frame_report.hpp"
#include "app/run_progress.hpp"
#include "app/scene_table.hpp"
#include "core/scene.hpp"

struct GLFWwindow;

class Application {
public:
    // Creates the window and every GPU resource, in the one order the rest of the system relies on.
    explicit Application(std::string title);

    // Creates the GUI context and its GLFW and OpenGL 3 back-ends (no GUI call may precede this).
    void InitGui();
    // Runs frames until the window is asked to close, the frame limit is reached or a "--set" fails; the frame
    // in progress always completes. Returns the exit status.
    int Run();
    // One whole frame: events, GUI frame, controls, the right button's action and the scene update, mouse
    // record, EndFrame.
    void Frame();
    // Second half of a frame, in its four steps: clear, the "Scene" window with the scene's draw, the
    // "Camera" and workbench windows, GUI render and swap.
    void EndFrame();
    // Shuts the GUI down, deletes the built-in meshes' GPU objects and has every scene release its own.
    void Shutdown();

    // Does what pressing the scene's button does (used by the frame benchmark).
    void SelectScene(SceneButton button) { currentScene = SwitchScene(button); }
    // The next frame presses this scene's button, as the user would (the "--scene" option).
    void PressInFirstFrame(SceneButton button) { pendingButton = button; }
    // Ends the run after this many frames ("--frames") and records them ("--record"). Both count from the
    // first frame after the set-up: the frames in which the first scene button is pressed and every "--set"
    // setting is applied still show the scene as it was before (a panel acts after its scene has drawn), and
    // so does the frame after them, so a run's frames and its video start with everything in effect.
    void LimitFrames(uint64_t frames) { frameLimit = frames; }
    void RecordAfterSetUp(std::string path) { recordPath = std::move(path); }
    // Such runs report their progress on standard error (frames of fps per second of video).
    void ShowProgress(int fps) { progressFps = fps; }
    // Shows a scene that has no button (the frame benchmark's empty baseline).
    void ShowScene(Scene* scene) { currentScene = scene; }

    GLFWwindow* Window() const { return window; }
    Scene* CurrentScene() const { return currentScene; }

private:
    void CreateWindowAndContext(std::string title);
    void ClearFrame();
    void DrawSceneWindowAndScene();
    void DrawSceneButtons();
    void DrawToolWindows();
    void RenderGuiAndSwap();
    void TakeTryPick();
    void ReportFailedView();
    void StartProgress();
    bool IsSettingUp() const;
    bool FrameLimitReached() const;
    bool IsLastFrame() const;

    GLFWwindow* window = nullptr;
    Scene* currentScene = nullptr;
    FrameReport frameReport = FrameReport::FromEnvironment();
    std::optional<SceneButton> pendingButton;
    std::optional<uint64_t> frameLimit;
    std::optional<uint64_t> countedFrom;  // frames completed when the set-up ended (none while it runs)
    std::string recordPath;
    std::string viewBeingApplied;  // a "Try" view picked in the window whose settings are still pending
    int progressFps = 0;  // 0: no progress lines
    std::unique_ptr<RunProgress> progress;
    std::chrono::steady_clock::time_point countingStarted;
};
