// Start-up (the window and context here, then the GL objects in their fixed order, start_up.hpp), the frame loop,
// the end of frame with the "Scene" window, and shutdown.
//
// Contents: window and context -- constructor -- GUI set-up -- frame -- end of frame -- shutdown
#include "app/application.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/allocator_settings.hpp"
#include "app/camera_window.hpp"
#include "app/key_taps.hpp"
#include "app/layout_file.hpp"
#include "app/options.hpp"
#include "app/scene_table.hpp"
#include "app/start_up.hpp"
#include "app/view_control.hpp"
#include "app/window_places.hpp"
#include "app/workbench.hpp"
#include "core/control_script.hpp"
#include "core/input.hpp"
#include "core/panel.hpp"
#include "core/try_views.hpp"
#include "core/view_steps.hpp"
#include "curves/renderer_2d.hpp"
#include "geometry/mesh_library.hpp"
#include "render/gl_errors.hpp"
#include "render/pass_timers.hpp"
#include "render/startup_error.hpp"

// ---- window and context ------------------------------------------------------

namespace {
// GLFW fails to start where no display can be opened, the usual case on a server or in a container.
std::string NoDisplayHint() {
    const char* display = std::getenv("DISPLAY");
    const std::string advice = "or use ./run.sh, which starts a virtual one";
    if (display == nullptr || *display == '\0') return "no display: set DISPLAY, " + advice;
    return std::string("the display \"") + display + "\" cannot be opened: check DISPLAY, " + advice;
}
}  // namespace

void Application::CreateWindowAndContext(std::string title) {
    windowWidth = WINDOW_WIDTH;
    windowHeight = WINDOW_HEIGHT;
    if (!glfwInit()) throw StartupError("GLFW init has failed - abort program!!!", NoDisplayHint());
    glfwSetErrorCallback(nullptr);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 5);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    HintGlErrorChecks();
    window = glfwCreateWindow(windowWidth, windowHeight, title.c_str(), nullptr, nullptr);
    if (!window) throw std::runtime_error("GLFW unable to create OpenGL context - abort program\n");
    glfwMakeContextCurrent(window);
    if (glewInit() != GLEW_OK || !GLEW_VERSION_3_3)
        throw std::runtime_error("Driver doesn't support OpenGL 3.3 - abort program");
    StartGlErrorChecks();
}

// ---- constructor -------------------------------------------------------------

Application::Application(std::string title) {
    KeepFreedMemoryForReuse();  // before the renderer allocates anything
    CreateWindowAndContext(title);  // sets the window size first
    lastMouseX = lastMouseY = 0;
    currentScene = SceneOf(SceneButton::Model);
    StartRendering(window, windowWidth, windowHeight);
}

// ---- GUI set-up --------------------------------------------------------------

void Application::InitGui() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    const std::string layoutError = LoadLayoutFile(ImGui::GetIO().IniFilename);
    if (!layoutError.empty()) std::fprintf(stderr, "vorlo: %s\n", layoutError.c_str());
    InstallKeyTapCallback(window);  // before the back-end, which passes key events on to it
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 130");
    ImGui::StyleColorsDark();
    workbench.Init();
}

// ---- frame -------------------------------------------------------------------

int Application::Run() {
    int status = 0;
    // After a set-up, one more frame goes uncounted: the new scene's first update, whose image still shows
    // what lags a frame behind (the final scene's sun and moon are placed from the previous frame's light).
    bool settleFrame = IsSettingUp();
    while (!glfwWindowShouldClose(window) && !FrameLimitReached()) {
        if (!countedFrom && !IsSettingUp()) {
            if (!settleFrame) {
                countedFrom = frameReport.CompletedFrames();
                if (!recordPath.empty()) workbench.RecordFromStart(window, recordPath);
                StartProgress();
            }
            settleFrame = false;
        }
        Frame();
        if (progress) {
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - countingStarted;
            progress->FrameDone(frameReport.CompletedFrames() - *countedFrom, elapsed.count());
        }
        if (controlScript.Failed() && !viewBeingApplied.empty()) {
            ReportFailedView();
        } else if (controlScript.Failed()) {
            std::fprintf(stderr, "vorlo: %s", controlScript.Report(SceneName(currentScene)).c_str());
            status = USAGE_ERROR_STATUS;
            break;
        }
        if (!controlScript.HasPending()) viewBeingApplied.clear();
    }
    if (progress) progress->Finish();
    const int outputStatus = workbench.Finish();
    return status != 0 ? status : outputStatus;
}

void Application::StartProgress() {
    if (progressFps == 0 || (!frameLimit && recordPath.empty())) return;
    RunProgress::Setup setup;
    setup.totalFrames = frameLimit.value_or(0);
    setup.fps = progressFps;
    setup.recording = !recordPath.empty();
    setup.terminal = isatty(fileno(stderr)) != 0;
    // A test seam: the seconds before the first line (tests set 0 so that a short run reports too).
    if (const char* after = std::getenv("VORLO_PROGRESS_AFTER")) setup.quietSeconds = std::atof(after);
    progress = std::make_unique<RunProgress>(setup, [](const std::string& text) {
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    });
    countingStarted = std::chrono::steady_clock::now();
}

bool Application::IsSettingUp() const { return pendingButton.has_value() || controlScript.HasPending(); }

bool Application::FrameLimitReached() const {
    return countedFrom && frameLimit && frameReport.CompletedFrames() - *countedFrom >= *frameLimit;
}

// The window's close request is seen here already (events are polled at the start of the frame).
bool Application::IsLastFrame() const {
    return glfwWindowShouldClose(window) ||
           (countedFrom && frameLimit && frameReport.CompletedFrames() + 1 - *countedFrom >= *frameLimit);
}

void Application::Frame() {
    glfwPollEvents();
    // Closing with unsaved shader edits takes a second close: the first only says so.
    if (glfwWindowShouldClose(window) && workbench.shaders.HoldCloseForUnsavedEdits())
        glfwSetWindowShouldClose(window, GLFW_FALSE);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    workbench.ApplyFixedStep(ImGui::GetIO());
    keyTaps.Apply(ImGui::GetIO().KeysDown);
    ImGui::NewFrame();
    workbench.BeginFrame();
    UpdateCameraControl();
    UpdateLightControl();
    workbench.BeginUpdate();
    if (ImGui::IsMouseReleased(1)) currentScene->RightButtonReleased();
    currentScene->Update();
    workbench.EndUpdate();
    RecordMousePosition();
    EndFrame();
    CheckGlErrors("in frame " + std::to_string(frameReport.CompletedFrames()));
    controlScript.EndFrame();
    if (pendingTryPick) TakeTryPick();
}

// A view starts from the scene's start, so nothing of the view before it stays; its settings then reach the
// panels in the next frames, as "--set" settings do.
void Application::TakeTryPick() {
    const TryPick pick = *pendingTryPick;
    pendingTryPick.reset();
    currentScene = RestoreSceneStart(currentScene);
    pick.list->chosen = pick.item;
    if (pick.item == 0) return;
    const TryView& view = pick.list->views[pick.item - 1];
    // With "Shaders" shown, the view's code opens beside it.
    if (workbench.shaders.visible && view.stageFile)
        workbench.shaders.OpenSource(std::string(SHADER_FOLDER) + view.stageFile);
    // Picked by a setting ("--set Try=NAME"): the view's settings go before the ones given after it.
    if (pick.bySetting) {
        controlScript.PutFirst(ViewSteps(*currentScene, view));
        return;
    }
    controlScript.Load(ViewSteps(*currentScene, view));
    viewBeingApplied = view.name;
}

// A view picked in the window that cannot be applied is a fault of the program, not of the user's command
// line: it is reported and the program goes on with the scene as far as the view got.
void Application::ReportFailedView() {
    std::fprintf(stderr, "vorlo: the view \"%s\" could not be applied: %s", viewBeingApplied.c_str(),
                 controlScript.Report(SceneName(currentScene)).c_str());
    controlScript.Load({});
    viewBeingApplied.clear();
}

// ---- end of frame ------------------------------------------------------------

void Application::DrawSceneButtons() {
    currentScene = DrawSceneButtonRows(currentScene);
    if (pendingButton) currentScene = SwitchScene(*pendingButton);
    pendingButton.reset();
}

void Application::EndFrame() {
    ClearFrame();
    DrawSceneWindowAndScene();
    DrawToolWindows();
    RenderGuiAndSwap();
}

void Application::ClearFrame() {
    const GLfloat black[4] = {0, 0, 0, 1};
    const GLfloat farDepth = 1.0f;
    glClearBufferfv(GL_COLOR, 0, black);
    glClearBufferfv(GL_DEPTH, 0, &farDepth);
}

// The scene draws inside the "Scene" window, so that a button pressed this frame already shows its scene.
void Application::DrawSceneWindowAndScene() {
    BeginPanel(SCENE_WINDOW_RECT);
    DrawSceneButtons();
    ShareObjectDrawSettings();
    currentScene->Draw();
    PanelCheckbox("Stats", &workbench.statsVisible);
    ImGui::SameLine();
    PanelCheckbox("Shaders", &workbench.shaders.visible);
    ImGui::End();
}

// The windows after the scene's: "Camera" (while the scene looks through it), then "Stats" and the workbench's.
void Application::DrawToolWindows() {
    if (currentScene->UsesCamera()) DrawCameraWindow(currentScene->FastFlight());
    workbench.AfterSceneDraw(window, currentScene, IsLastFrame());
}

void Application::RenderGuiAndSwap() {
    ImGui::Render();
    if (!panelsHidden) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);
    frameReport.FrameCompleted();
    renderer2D.ResetState();
}

// ---- shutdown ----------------------------------------------------------------

void Application::Shutdown() {
    passTimers.Release();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glBindVertexArray(0);
    for (Mesh& mesh : meshes) mesh.Release();
    ReleaseSceneGpuResources();
    renderer2D.ReleaseShapes();
}
