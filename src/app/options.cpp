// Command-line parsing: every argument is checked, so a typo never starts the program in a surprising state.
#include "app/options.hpp"

#include "app/scene_table.hpp"

namespace {
Options Error(std::string message) {
    Options options;
    options.action = Options::Action::UsageError;
    options.error = std::move(message);
    return options;
}
}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool help = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--scene") {
            if (i + 1 == arguments.size()) return Error("--scene needs a scene name");
            const std::string& name = arguments[++i];
            options.startScene = FindSceneButton(name);
            if (!options.startScene) return Error("unknown scene '" + name + "'");
        } else if (argument.rfind("--scene=", 0) == 0) {
            const std::string name = argument.substr(8);
            options.startScene = FindSceneButton(name);
            if (!options.startScene) return Error("unknown scene '" + name + "'");
        } else {
            return Error("unknown option '" + argument + "'");
        }
    }
    if (help) options.action = Options::Action::ShowHelp;
    return options;
}

std::string Usage() {
    return "Usage: vorlo [--scene NAME] [--help]\n"
           "  --scene NAME  start in the scene NAME (" + SceneNameList() + "; any case)\n"
           "  -h, --help    print this text and exit\n"
           "Run it from a folder whose ../Shader/ holds the GLSL files (the build folder does).\n";
}
