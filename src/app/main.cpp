// Entry point: builds the application, sets up the GUI, runs the frame loop, shuts down.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/application.hpp"

#if defined(_WIN32)
// Ask hybrid-graphics drivers to run the program on the discrete GPU.
extern "C" {
__declspec(dllexport) unsigned long NvOptimusEnablement = 1;
__declspec(dllexport) int AmdPowerXpressRequestHighPerformance = 1;
}
#endif

namespace {
// Start-up errors carry their message text; print it once, ending in a newline, and stop.
int ReportStartupError(const std::exception& error) {
    std::string text = error.what();
    if (text.empty() || text.back() != '\n') text += '\n';
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    return 1;
}
}  // namespace

int main() {
    try {
        Application app("Team Vorlo Graphic Project");
        app.InitGui();
        app.Run();
        app.Shutdown();
    } catch (const std::exception& error) {
        return ReportStartupError(error);
    }
    return 0;
}
