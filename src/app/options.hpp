// The command line: the starting scene, saved work to start with (track, curves), scripted runs (frames,
// screenshot, control settings), recording and the fixed step, "--help"; anything else is a usage error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_table.hpp"
#include "core/control_script.hpp"

constexpr int DEFAULT_FPS = 30;
constexpr int MAX_FPS = 240;

struct Options {
    enum class Action { Run, ShowHelp, ListViews, UsageError };

    Action action = Action::Run;
    std::optional<SceneButton> startScene;  // pressed in the first frame, as if by the user
    std::string tryView;                    // "--try": a view of the starting scene's "Try" list
    std::vector<ControlSetting> settings;   // "--set", in command-line order
    std::optional<uint64_t> frames;         // "--frames": run this many frames, then exit
    std::string screenshotPath;             // "--screenshot": the last frame as PNG (empty: none)
    std::string recordPath;                 // "--record": recorded from the first frame (empty: none)
    int fps = DEFAULT_FPS;                  // "--fps": recordings and the fixed step
    bool fixedStep = false;                 // "--fixed-step": clocks advance 1 / fps per frame
    bool quiet = false;                     // "--quiet": no progress lines during long runs
    std::string trackFile;                  // "--track": a saved track to start with (empty: the built-in one)
    std::string curvesFile;                 // "--curves": saved curves to start with (empty: the starting ones)
    std::string error;                      // what was wrong, for Action::UsageError
};

// Reads the arguments after the program name. Options with a value take it as the next argument or after
// "=" ("--fps 5", "--fps=5"). An option with a value given twice is a usage error (which of the two was
// meant?), except "--set", which adds up; "--help" wins over everything valid. The --track and --curves files are only named here, not read.
Options ParseOptions(const std::vector<std::string>& arguments);

// The text printed for "--help" and after a usage error.
std::string Usage();

// Exit status of a usage error, and of a "--set" that names no control or gives a value of the wrong kind.
constexpr int USAGE_ERROR_STATUS = 2;
// Exit status when a recording or screenshot asked for on the command line failed (the run itself went on).
constexpr int OUTPUT_ERROR_STATUS = 1;
