// Command-line parsing: every argument is checked, so a typo never starts the program in a surprising state.
// One table holds every option: its name, what its value is, its lines in --help and what it does with the
// value; parsing, the "needs ..." messages and Usage() all read it.
#include "app/options.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/recorder.hpp"
#include "app/scene_table.hpp"
#include "text/excerpt.hpp"

namespace {
constexpr uint64_t MAX_FRAMES = 1000000000;
// Where the help lines of an option start, and so how far its second and later lines are indented.
constexpr size_t HELP_INDENT = 23;

// Checks an option's value and stores it in the options; returns the error text, empty when the value is good.
// An option without a value is given an empty one.
using Apply = std::string (*)(const std::string& value, Options& options);

// What an option takes after it: nothing, any text (its Apply checks it), or a name that may not be empty.
enum class Takes { Nothing, Text, Name };

struct OptionEntry {
    const char* name;
    const char* alias;  // another spelling of the name, or nullptr
    Takes takes;
    const char* needs;  // what the value is, for "--x needs ..."; nullptr when the option takes nothing
    const char* synopsis;  // the left column of --help
    std::string help;      // its lines in --help, one "\n" after each
    Apply apply;
    bool repeatable = false;  // given again it adds a value; any other option with a value is given once
};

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

// ---- what each option does with its value --------------------------------------------------

std::string TakeScene(const std::string& value, Options& options) {
    options.startScene = FindSceneButton(value);
    return options.startScene ? "" : "unknown scene '" + Excerpt(value) + "'";
}

std::string TakeSetting(const std::string& value, Options& options) {
    const std::optional<ControlSetting> setting = ParseControlSetting(value);
    if (!setting) return "--set takes \"Label=value\", not '" + Excerpt(value) + "'";
    options.settings.push_back(*setting);
    return "";
}

std::string TakeTryView(const std::string& value, Options& options) {
    options.tryView = value;
    return "";
}

std::string TakeFrames(const std::string& value, Options& options) {
    options.frames = WholeNumber(value, 1, MAX_FRAMES);
    return options.frames ? "" : "--frames takes a number of frames from 1, not '" + Excerpt(value) + "'";
}

std::string TakeScreenshot(const std::string& value, Options& options) {
    if (!EndsWithPng(value)) return "--screenshot takes a path ending in .png, not '" + Excerpt(value) + "'";
    options.screenshotPath = value;
    return "";
}

std::string TakeRecording(const std::string& value, Options& options) {
    if (RecordingTargetOf(value) == RecordingTarget::Invalid)
        return "--record takes a path ending in .mp4 or a folder, not '" + Excerpt(value) + "'";
    options.recordPath = value;
    return "";
}

std::string TakeFps(const std::string& value, Options& options) {
    const auto fps = WholeNumber(value, 1, MAX_FPS);
    if (!fps)
        return "--fps takes a whole number of frames per second from 1 to " + std::to_string(MAX_FPS) + ", not '" +
               Excerpt(value) + "'";
    options.fps = static_cast<int>(*fps);
    return "";
}

std::string TakeTrack(const std::string& value, Options& options) {
    options.trackFile = value;
    return "";
}

std::string TakeCurves(const std::string& value, Options& options) {
    options.curvesFile = value;
    return "";
}

std::string TakeFixedStep(const std::string&, Options& options) {
    options.fixedStep = true;
    return "";
}

std::string TakeQuiet(const std::string&, Options& options) {
    options.quiet = true;
    return "";
}

std::string TakeListViews(const std::string&, Options& options) {
    if (options.action != Options::Action::ShowHelp) options.action = Options::Action::ListViews;
    return "";
}

// "--help" wins over everything valid: a later error still replaces the whole result.
std::string TakeHelp(const std::string&, Options& options) {
    options.action = Options::Action::ShowHelp;
    return "";
}

// ---- the table ---------------------------------------------------------------------------------

// In the order --help lists them.
const std::vector<OptionEntry>& OptionTable() {
    static const std::vector<OptionEntry> table = {
        {"--scene", nullptr, Takes::Text, "a scene name", "--scene NAME",
         "start in the scene NAME (" + SceneNameList() + "; any case)\n", TakeScene},
        {"--set", nullptr, Takes::Text, "\"Label=value\"", "--set \"LABEL=VALUE\"",
         "set a control of the starting scene's windows by its label, as a user would:\n"
         "a box on or off, a slider a number (held to its range), a list its item's\n"
         "text, a button press, a colour R,G,B (each number held to 0 to 1).\n"
         "Repeatable: applied in the order given, each after what the ones before\n"
         "it did (a button given N times is pressed N times). A label\n"
         "shared by two windows is written WINDOW/LABEL. An unknown label, a control\n"
         "that is not there when its turn comes or a value of the wrong kind exits\n"
         "with status 2 and lists the scene's labels\n",
         TakeSetting, true},
        {"--try", nullptr, Takes::Name, "a view's name", "--try \"NAME\"",
         "start with the view NAME of the starting scene's \"Try\" list (its\n"
         "settings go before --set's); an unknown name exits with status 2 and\n"
         "lists the scene's views\n",
         TakeTryView},
        {"--frames", nullptr, Takes::Text, "a number of frames", "--frames N",
         "run N frames, then exit. Counted frames and recordings start once --scene and\n"
         "--set have taken effect (the frames that apply them are not counted)\n",
         TakeFrames},
        {"--screenshot", nullptr, Takes::Text, "a PNG path", "--screenshot PATH",
         "save the last frame, without the GUI windows, as a PNG when the program ends\n", TakeScreenshot},
        {"--record", nullptr, Takes::Text, "an .mp4 path or a folder", "--record PATH",
         "record every frame from the first, without the GUI windows: a PATH ending in\n"
         ".mp4 is encoded by ffmpeg (H.264), any other names a folder that gets\n"
         "frame-000001.png, ... An existing .mp4 is replaced; a folder that already\n"
         "holds frames is not touched\n",
         TakeRecording},
        {"--fps", nullptr, Takes::Text, "a number of frames per second", "--fps N",
         "frames per second of recordings and of the fixed step (default " + std::to_string(DEFAULT_FPS) + ")\n",
         TakeFps},
        {"--fixed-step", nullptr, Takes::Nothing, nullptr, "--fixed-step",
         "clocks (day cycle, wind, animation) advance 1/fps per frame instead of the\n"
         "time measured, so a run gives the same images every time; always on while\n"
         "recording\n",
         TakeFixedStep},
        {"--quiet", nullptr, Takes::Nothing, nullptr, "--quiet",
         "no progress lines on standard error during --frames and --record runs\n", TakeQuiet},
        {"--track", nullptr, Takes::Name, "a file name", "--track FILE",
         "start with the roller coaster track saved in FILE (\"Save Track\" in Final)\n", TakeTrack},
        {"--curves", nullptr, Takes::Name, "a file name", "--curves FILE",
         "start with the curves saved in FILE (\"Save\" in the Curve scene)\n", TakeCurves},
        {"--list-views", nullptr, Takes::Nothing, nullptr, "--list-views",
         "print every scene's views, one a line: scene, name, subject (the setting\n"
         "that turns the view's technique off) and caption, separated by tabs\n",
         TakeListViews},
        {"--help", "-h", Takes::Nothing, nullptr, "-h, --help", "print this text and exit\n", TakeHelp},
    };
    return table;
}

const OptionEntry* FindOption(const std::string& name) {
    for (const OptionEntry& option : OptionTable())
        if (name == option.name || (option.alias && name == option.alias)) return &option;
    return nullptr;
}

// "  SYNOPSIS" padded to HELP_INDENT, the help's first line, then its later lines indented as far.
std::string HelpLines(const OptionEntry& option) {
    std::string text = std::string("  ") + option.synopsis;
    text.resize(std::max(HELP_INDENT, text.size() + 1), ' ');
    for (size_t start = 0; start < option.help.size();) {
        if (start > 0) text += std::string(HELP_INDENT, ' ');
        const size_t end = option.help.find('\n', start) + 1;
        text += option.help.substr(start, end - start);
        start = end;
    }
    return text;
}
}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    std::map<std::string, std::string> given;  // each option with a value taken so far, with its value
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> value;
        const size_t equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const OptionEntry* option = FindOption(name);
        if (!option) return Error("unknown option '" + Excerpt(arguments[i]) + "'");
        if (option->takes == Takes::Nothing && value) return Error(name + " takes no value");
        if (option->takes != Takes::Nothing && !value && i + 1 < arguments.size()) value = arguments[++i];
        const bool missing = !value || (option->takes == Takes::Name && value->empty());
        if (option->takes != Takes::Nothing && missing) return Error(name + " needs " + option->needs);
        if (option->takes != Takes::Nothing && !option->repeatable) {
            const auto [earlier, first] = given.emplace(option->name, *value);
            if (!first)
                return Error(std::string(option->name) + " is given twice ('" + Excerpt(earlier->second) + "' and '" +
                             Excerpt(*value) + "'); it takes one value");
        }
        const std::string error = option->apply(value.value_or(""), options);
        if (!error.empty()) return Error(error);
    }
    return options;
}

std::string Usage() {
    std::string text = "Usage: vorlo [options]\n";
    for (const OptionEntry& option : OptionTable()) text += HelpLines(option);
    return text +
           "Keys: F9 starts and stops a recording (recordings/<Scene>-<time>.mp4), F12 saves a screenshot,\n"
           "F5 reloads the shaders.\n"
           "Every option with a value is given once, but --set, which repeats.\n"
           "Exit status: 0 done; 1 a start-up error, or a recording or screenshot asked for here failed;\n"
           "2 a wrong option, --set or --try, or a --track or --curves file that cannot be used (named on\n"
           "stderr).\n"
           "Example, a lap of the roller coaster from the front car as a video:\n"
           "  vorlo --scene Final --set Rollercoaster=on --set \"Coaster Cam=on\" --record ride.mp4 --frames 500\n"
           "Run it from a folder whose ../Shader/ holds the GLSL files (the build folder does).\n";
}
