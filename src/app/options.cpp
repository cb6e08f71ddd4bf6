// Command-line parsing: every argument is checked, so a typo never starts the program in a surprising state.
#include "app/options.hpp"

#include <cctype>

#include "app/recorder.hpp"
#include "app/scene_table.hpp"

namespace {
Options Error(std::string message) {
    Options options;
    options.action = Options::Action::UsageError;
    options.error = std::move(message);
    return options;
}

// A whole decimal number from min to max, or nothing.
std::optional<uint64_t> WholeNumber(const std::string& text, uint64_t min, uint64_t max) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

bool EndsWithPng(const std::string& path) {
    if (path.size() < 5) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

// Applies one option that takes a value; returns the error text, empty when the value is good.
std::string TakeValue(const std::string& name, const std::string& value, Options& options) {
    constexpr uint64_t MAX_FRAMES = 1000000000;
    if (name == "--scene") {
        options.startScene = FindSceneButton(value);
        if (!options.startScene) return "unknown scene '" + value + "'";
    } else if (name == "--fps") {
        const auto fps = WholeNumber(value, 1, MAX_FPS);
        if (!fps) return "--fps takes a whole number of frames per second from 1 to " + std::to_string(MAX_FPS) +
                         ", not '" + value + "'";
        options.fps = static_cast<int>(*fps);
    } else if (name == "--frames") {
        options.frames = WholeNumber(value, 1, MAX_FRAMES);
        if (!options.frames) return "--frames takes a number of frames from 1, not '" + value + "'";
    } else if (name == "--screenshot") {
        if (!EndsWithPng(value)) return "--screenshot takes a path ending in .png, not '" + value + "'";
        options.screenshotPath = value;
    } else if (name == "--record") {
        if (RecordingTargetOf(value) == RecordingTarget::Invalid)
            return "--record takes a path ending in .mp4 or a folder, not '" + value + "'";
        options.recordPath = value;
    } else if (name == "--track" || name == "--curves") {
        if (value.empty()) return name + " needs a file name";
        (name == "--track" ? options.trackFile : options.curvesFile) = value;
    } else if (name == "--try") {
        if (value.empty()) return "--try needs a view's name";
        options.tryView = value;
    } else if (name == "--set") {
        const std::optional<ControlSetting> setting = ParseControlSetting(value);
        if (!setting) return "--set takes \"Label=value\", not '" + value + "'";
        options.settings.push_back(*setting);
    }
    return "";
}

// What each option with a value expects, for "needs ..." messages; the options without a value are below.
const struct {
    const char* name;
    const char* needs;
} VALUE_OPTIONS[] = {
    {"--scene", "a scene name"},          {"--set", "\"Label=value\""},
    {"--frames", "a number of frames"},   {"--screenshot", "a PNG path"},
    {"--record", "an .mp4 path or a folder"}, {"--fps", "a number of frames per second"},
    {"--track", "a file name"},           {"--curves", "a file name"},
    {"--try", "a view's name"},
};

const char* ValueNeeded(const std::string& name) {
    for (const auto& option : VALUE_OPTIONS)
        if (name == option.name) return option.needs;
    return nullptr;
}
}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool help = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        const size_t equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--help" || name == "-h" || name == "--fixed-step" || name == "--quiet") {
            if (value) return Error(name + " takes no value");
            if (name == "--fixed-step") options.fixedStep = true;
            else if (name == "--quiet") options.quiet = true;
            else help = true;
            continue;
        }
        const char* needs = ValueNeeded(name);
        if (!needs) return Error("unknown option '" + arguments[i] + "'");
        if (!value) {
            if (i + 1 == arguments.size()) return Error(name + " needs " + needs);
            value = arguments[++i];
        }
        const std::string error = TakeValue(name, *value, options);
        if (!error.empty()) return Error(error);
    }
    if (help) options.action = Options::Action::ShowHelp;
    return options;
}

std::string Usage() {
    return "Usage: vorlo [options]\n"
           "  --scene NAME         start in the scene NAME (" + SceneNameList() + "; any case)\n"
           "  --set \"LABEL=VALUE\"  set a control of the starting scene's windows by its label, as a user would:\n"
           "                       a box on or off, a slider a number (held to its range), a list its item's\n"
           "                       text, a button press, a colour R,G,B (each number held to 0 to 1).\n"
           "                       Repeatable: applied in the order given, each after what the ones before\n"
           "                       it did (a button given N times is pressed N times). A label\n"
           "                       shared by two windows is written WINDOW/LABEL. An unknown label, a control\n"
           "                       that is not there when its turn comes or a value of the wrong kind exits\n"
           "                       with status 2 and lists the scene's labels\n"
           "  --try \"NAME\"        start with the view NAME of the starting scene's \"Try\" list (its\n"
           "                       settings go before --set's); an unknown name exits with status 2 and\n"
           "                       lists the scene's views\n"
           "  --frames N           run N frames, then exit. Counted frames and recordings start once --scene and\n"
           "                       --set have taken effect (the frames that apply them are not counted)\n"
           "  --screenshot PATH    save the last frame, without the GUI windows, as a PNG when the program ends\n"
           "  --record PATH        record every frame from the first, without the GUI windows: a PATH ending in\n"
           "                       .mp4 is encoded by ffmpeg (H.264), any other names a folder that gets\n"
           "                       frame-000001.png, ... An existing .mp4 is replaced; a folder that already\n"
           "                       holds frames is not touched\n"
           "  --fps N              frames per second of recordings and of the fixed step (default " +
           std::to_string(DEFAULT_FPS) + ")\n"
           "  --fixed-step         clocks (day cycle, wind, animation) advance 1/fps per frame instead of the\n"
           "                       time measured, so a run gives the same images every time; always on while\n"
           "                       recording\n"
           "  --quiet              no progress lines on standard error during --frames and --record runs\n"
           "  --track FILE         start with the roller coaster track saved in FILE (\"Save Track\" in Final)\n"
           "  --curves FILE        start with the curves saved in FILE (\"Save\" in the Curve scene)\n"
           "  -h, --help           print this text and exit\n"
           "Keys: F9 starts and stops a recording (recordings/<Scene>-<time>.mp4), F12 saves a screenshot,\n"
           "F5 reloads the shaders.\n"
           "Exit status: 0 done; 1 a start-up error, or a recording or screenshot asked for here failed;\n"
           "2 a wrong option, --set or --try, or a --track or --curves file that cannot be used (named on\n"
           "stderr).\n"
           "Example, a lap of the roller coaster from the front car as a video:\n"
           "  vorlo --scene Final --set Rollercoaster=on --set \"Coaster Cam=on\" --record ride.mp4 --frames 500\n"
           "Run it from a folder whose ../Shader/ holds the GLSL files (the build folder does).\n";
}
