// Reading the command line's files up front, so a bad one stops the program before any window appears.
#include "app/start_files.hpp"

#include "app/scene_table.hpp"

namespace {
// Each option that names saved work, and the scene whose work it is, in the order they are read.
struct StartFileOption {
    std::string Options::*path;
    SceneButton scene;
};
const StartFileOption START_FILE_OPTIONS[] = {
    {&Options::trackFile, SceneButton::Final},
    {&Options::curvesFile, SceneButton::Curve},
};
}  // namespace

std::string ReadStartFiles(const Options& options) {
    for (const StartFileOption& option : START_FILE_OPTIONS) {
        const std::string& path = options.*option.path;
        if (path.empty()) continue;
        const std::string error = SceneOf(option.scene)->ReadStartFile(path);
        if (!error.empty()) return error;
    }
    return "";
}

void ApplyStartFiles() {
    for (const StartFileOption& option : START_FILE_OPTIONS) SceneOf(option.scene)->ApplyStartFile();
}
