// Entry point: builds the application, sets up the GUI, runs the frame loop, shuts down.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/options.hpp"
#include "app/scene_table.hpp"
#include "app/start_files.hpp"
#include "app/workbench.hpp"
#include "core/control_script.hpp"
#include "core/try_views.hpp"
#include "core/view_steps.hpp"
#include "render/gl_errors.hpp"
#include "render/startup_error.hpp"
#include "text/excerpt.hpp"

#if defined(_WIN32)
// Ask hybrid-graphics drivers to run the program on the discrete GPU.
extern "C" {
__declspec(dllexport) unsigned long NvOptimusEnablement = 1;
__declspec(dllexport) int AmdPowerXpressRequestHighPerformance = 1;
}
#endif

namespace {
// Start-up errors carry their message text; print it once, ending in a newline, then the line that says
// what to do when the error has one, and stop.
int ReportStartupError(const std::exception& error) {
    std::string text = error.what();
    if (text.empty() || text.back() != '\n') text += '\n';
    if (const auto* startup = dynamic_cast<const StartupError*>(&error)) text += startup->hint + '\n';
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    return 1;
}

// An error that leaves a frame is a fault of the running program, not of its start-up: say so and stop (the
// frame it broke cannot be finished). The user's own actions report their failures and go on before this.
int ReportRunningError(const std::exception& error) {
    std::fprintf(stderr, "vorlo: stopped by an unexpected error while running: %s\n", error.what());
    return 1;
}
// "--try": the view's settings (and its camera, light and turn) go first, so "--set" can change them; the list shows the view as chosen.
bool StartWithView(const Options& options, std::vector<ControlSetting>& settings) {
    const SceneButton scene = options.startScene.value_or(SceneButton::Model);
    TryList& list = SceneTryList(scene);
    const TryView* view = FindTryView(list, options.tryView);
    if (!view) {
        std::fprintf(stderr, "vorlo: --try: the %s scene has no view \"%s\"; its views:\n%s",
                     ButtonLabel(scene), Excerpt(options.tryView).c_str(), TryViewLines(list).c_str());
        return false;
    }
    list.chosen = TryItemOf(list, *view);
    const std::vector<ControlSetting> steps = ViewSteps(*SceneOf(scene), *view);
    settings.insert(settings.begin(), steps.begin(), steps.end());
    return true;
}
// "--list-views": scene, name, subject ("Label=value") and caption of every view, tab-separated.
std::string ViewTable() {
    std::string table;
    for (SceneButton scene : {SceneButton::Model, SceneButton::Noise, SceneButton::Curve, SceneButton::Shadow,
                              SceneButton::Final})
        for (const TryView& view : SceneTryList(scene).views)
            table += std::string(ButtonLabel(scene)) + "\t" + view.name + "\t" + view.subject.label + "=" +
                     view.subject.value + "\t" + view.caption + "\n";
    return table;
}

// A test seam, off unless VORLO_GL_CHECK=1: every GL error is printed as it happens ("vorlo: GL error: ...")
// and the run ends with status 1.
bool glErrorsSeen = false;

void CheckGlErrorsIfAsked() {
    const char* check = std::getenv("VORLO_GL_CHECK");
    if (check == nullptr || std::string(check) != "1") return;
    SetGlErrorSink([](const std::string& message) {
        std::fprintf(stderr, "vorlo: GL error: %s\n", Excerpt(message, MAX_MESSAGE_BYTES).c_str());
        glErrorsSeen = true;
    });
}
}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.action == Options::Action::ShowHelp) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (options.action == Options::Action::ListViews) {
        std::fputs(ViewTable().c_str(), stdout);
        return 0;
    }
    if (options.action == Options::Action::UsageError) {
        std::fprintf(stderr, "vorlo: %s\n%s", options.error.c_str(), Usage().c_str());
        return USAGE_ERROR_STATUS;
    }
    CheckGlErrorsIfAsked();
    std::vector<ControlSetting> settings = options.settings;
    if (!options.tryView.empty() && !StartWithView(options, settings)) return USAGE_ERROR_STATUS;
    const std::string fileError = ReadStartFiles(options);
    if (!fileError.empty()) {
        std::fprintf(stderr, "vorlo: %s\n", fileError.c_str());
        return START_FILE_ERROR_STATUS;
    }
    std::unique_ptr<Application> app;
    try {
        app = std::make_unique<Application>("Team Vorlo Graphic Project");
        ApplyStartFiles();
        app->InitGui();
    } catch (const std::exception& error) {
        return ReportStartupError(error);
    }
    if (options.startScene) app->PressInFirstFrame(*options.startScene);
    if (options.frames) app->LimitFrames(*options.frames);
    controlScript.Load(settings);
    // The set-up frames before a recording already advance by the recording's step.
    workbench.SetFrameRate(options.fps, options.fixedStep || !options.recordPath.empty());
    if (!options.screenshotPath.empty()) workbench.ScreenshotAtEnd(options.screenshotPath);
    if (!options.recordPath.empty()) app->RecordAfterSetUp(options.recordPath);
    if (!options.quiet) app->ShowProgress(options.fps);
    int status = 0;
    try {
        status = app->Run();
    } catch (const std::exception& error) {
        return ReportRunningError(error);
    }
    app->Shutdown();
    return status == 0 && glErrorsSeen ? 1 : status;
}
