// The command line: "--scene NAME" to start in a scene, "--help"; anything else is a usage error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene_table.hpp"

struct Options {
    enum class Action { Run, ShowHelp, UsageError };

    Action action = Action::Run;
    std::optional<SceneButton> startScene;  // pressed in the first frame, as if by the user
    std::string error;                      // what was wrong, for Action::UsageError
};

// Reads the arguments after the program name. The last "--scene" wins; "--help" wins over everything valid.
Options ParseOptions(const std::vector<std::string>& arguments);

// The text printed for "--help" and after a usage error.
std::string Usage();

// Exit status of a usage error.
constexpr int USAGE_ERROR_STATUS = 2;
