// The command line: scene names in any case, --help, and every way an argument can be wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.hpp"

// Feeds argument lists straight to ParseOptions, without the program name in front, and checks the
// Options it returns. An accepted line gives the action Run and its values in the fields, a help
// request gives ShowHelp, and a refused line gives UsageError with the reason in error. Messages
// are mostly matched by a fragment, so their wording can change around the part that names the
// problem. Usage is searched the same way, which keeps the help text in step with the parser.
TEST(Options, NoArgumentsRunsAsBefore) {
    const Options options = ParseOptions({});
    EXPECT_EQ(options.action, Options::Action::Run);
    EXPECT_FALSE(options.startScene.has_value());
}

// The mixed spelling "nOiSe" rules out a parser that knows just the capitalised, lower-case and
// upper-case forms.
TEST(Options, EverySceneNameInAnyCaseSelectsItsButton) {
    const struct {
        const char* name;
        SceneButton button;
    } cases[] = {
        {"Model", SceneButton::Model},   {"model", SceneButton::Model},   {"MODEL", SceneButton::Model},
        {"Noise", SceneButton::Noise},   {"nOiSe", SceneButton::Noise},   {"Curve", SceneButton::Curve},
        {"curve", SceneButton::Curve},   {"Shadow", SceneButton::Shadow}, {"SHADOW", SceneButton::Shadow},
        {"Final", SceneButton::Final},   {"final", SceneButton::Final},
    };
    for (const auto& c : cases) {
        // Each name goes in both as two arguments ("--scene", "Model") and as one
        // ("--scene=Model"), and both must select the same button.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--scene", c.name}, std::vector<std::string>{std::string("--scene=") + c.name}}) {
            const Options options = ParseOptions(arguments);
            EXPECT_EQ(options.action, Options::Action::Run) << arguments[0];
            // ASSERT leaves the test here, because reading an empty optional on the next line
            // would be undefined behaviour.
            ASSERT_TRUE(options.startScene.has_value()) << arguments[0] << " " << c.name;
            EXPECT_EQ(*options.startScene, c.button) << c.name;
        }
    }
}

TEST(Options, HelpIsRecognisedAloneAndBesideAScene) {
    EXPECT_EQ(ParseOptions({"--help"}).action, Options::Action::ShowHelp);
    EXPECT_EQ(ParseOptions({"-h"}).action, Options::Action::ShowHelp);
    // Help wins over a valid scene given before it, so the action is ShowHelp although "Noise" was
    // accepted.
    EXPECT_EQ(ParseOptions({"--scene", "Noise", "--help"}).action, Options::Action::ShowHelp);
    const std::string usage = Usage();
    EXPECT_NE(usage.find("--scene NAME"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
    // The names are matched as one string, so a scene added in between, renamed or moved in the
    // list fails here.
    EXPECT_NE(usage.find("Model, Noise, Curve, Shadow, Final"), std::string::npos);
}

// Each row pairs an argument list with text its error must contain. A word that follows an option
// taking a value is that value even when it starts with a dash: "--frames", "-3" complains about
// '-3' as a frame count, not about an unknown option.
TEST(Options, WrongArgumentsAreUsageErrorsThatNameTheProblem) {
    const struct {
        std::vector<std::string> arguments;
        const char* errorMentions;
    } cases[] = {
        {{"--scene"}, "needs a scene name"},
        {{"--scene", "Forest"}, "Forest"},
        {{"--scene", ""}, "unknown scene"},
        {{"--scene", "Models"}, "Models"},   // a prefix match is not enough
        {{"--scene", "Mode"}, "Mode"},
        {{"--scene="}, "unknown scene"},
        {{"--fullscreen"}, "--fullscreen"},
        {{"Noise"}, "Noise"},                // a bare name is not an option
        {{"--scene", "Noise", "--verbose"}, "--verbose"},
        {{"--help", "--bogus"}, "--bogus"},  // help does not hide a wrong argument
        {{"-"}, "unknown option"},
        {{"--frames"}, "needs a number of frames"},
        {{"--frames", "0"}, "'0'"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--frames", "99999999999999999999"}, "from 1"},  // beyond any counter, not wrapped round
        {{"--fps", "0"}, "from 1 to 240"},
        {{"--fps", "241"}, "'241'"},
        {{"--fps", "29.97"}, "'29.97'"},
        {{"--fps="}, "''"},
        {{"--screenshot", "shot.jpg"}, "ending in .png"},
        {{"--screenshot"}, "needs a PNG path"},
        {{"--record", "ride.avi"}, "ending in .mp4 or a folder"},
        {{"--record", ""}, "ending in .mp4 or a folder"},
        {{"--set", "Fog"}, "\"Label=value\""},
        {{"--set", "=on"}, "'=on'"},
        {{"--set", "Fog="}, "'Fog='"},
        {{"--set"}, "needs \"Label=value\""},
        {{"--fixed-step=yes"}, "takes no value"},
        {{"--track"}, "--track needs a file name"},
        {{"--track="}, "--track needs a file name"},
        {{"--curves"}, "--curves needs a file name"},
        {{"--tracks", "a.json"}, "--tracks"},
    };
    // Rows need at least one argument, since the failure output reads arguments[0].
    for (const auto& c : cases) {
        const Options options = ParseOptions(c.arguments);
        EXPECT_EQ(options.action, Options::Action::UsageError) << c.arguments[0];
        EXPECT_NE(options.error.find(c.errorMentions), std::string::npos) << options.error;
    }
    // The number is written out so that a change to the constant shows up here: scripts that start
    // the program see this status.
    EXPECT_EQ(USAGE_ERROR_STATUS, 2);
}

// Which of two values was meant cannot be known: an option with one value given twice, in either spelling, is
// refused and both values are named. --set adds up; flags given twice change nothing.
TEST(Options, AnOptionWithOneValueGivenTwiceIsRefused) {
    // Equal values are refused too, as in "--fps 5 --fps 5", so the check is on the repetition and
    // not on a conflict. The "--record=a.mp4" row mixes the spellings to show that both count as
    // the same option.
    const std::vector<std::vector<std::string>> twice = {
        {"--scene", "Curve", "--scene", "shadow"},
        {"--record", "a.mp4", "--record", "b.mp4"},
        {"--record=a.mp4", "--record", "a.mp4"},
        {"--frames", "5", "--frames=6"},
        {"--fps", "5", "--fps", "5"},
        {"--screenshot", "a.png", "--screenshot", "b.png"},
        {"--try", "A", "--try", "B"},
        {"--track", "a.json", "--track", "b.json"},
        {"--curves", "a.json", "--curves", "b.json"},
    };
    for (const std::vector<std::string>& arguments : twice) {
        const Options options = ParseOptions(arguments);
        EXPECT_EQ(options.action, Options::Action::UsageError) << arguments[0];
        EXPECT_NE(options.error.find(" is given twice ("), std::string::npos) << options.error;
        EXPECT_NE(options.error.find("it takes one value"), std::string::npos) << options.error;
    }
    // One message is compared whole, which fixes the order of the two values: first given, first
    // named.
    EXPECT_EQ(ParseOptions({"--record", "a.mp4", "--record", "b.mp4"}).error,
              "--record is given twice ('a.mp4' and 'b.mp4'); it takes one value");
    // Both settings for the same label are kept as separate entries; the parser does not let the
    // later "Fog=off" replace "Fog=on".
    const Options repeated = ParseOptions({"--set", "Fog=on", "--set", "Fog=off", "--quiet", "--quiet"});
    EXPECT_EQ(repeated.action, Options::Action::Run);
    EXPECT_EQ(repeated.settings.size(), 2u);
    EXPECT_NE(Usage().find("Every option with a value is given once, but --set, which repeats."), std::string::npos);
}

// A value of any length is quoted by its start only, so the message stays a line.
TEST(Options, ALongWrongValueIsQuotedByItsStart) {
    const std::string huge(100000, 'x');
    // Four routes into an error message: a scene name, an option name, a number and a setting with
    // no "=". The first list spells out its type because the bare braces after it take theirs from
    // it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--scene", huge}, {"--" + huge}, {"--fps", huge}, {"--set", huge}}) {
        const Options options = ParseOptions(arguments);
        EXPECT_EQ(options.action, Options::Action::UsageError);
        // The printed text is cut to 300 characters, or a failure would put all 100000 into the
        // test log.
        EXPECT_LT(options.error.size(), 200u) << options.error.substr(0, 300);
        // The shortened quote must also give a size in bytes, so a reader can tell that something
        // was left out.
        EXPECT_NE(options.error.find("bytes)"), std::string::npos) << options.error.substr(0, 300);
    }
}

TEST(Options, ScriptedRunRecordingAndFixedStepValues) {
    const Options defaults = ParseOptions({});
    EXPECT_EQ(defaults.fps, 30);
    EXPECT_FALSE(defaults.fixedStep);
    // frames is optional while fps has a plain default, so a run without a frame count can be told
    // from one with any count.
    EXPECT_FALSE(defaults.frames.has_value());
    EXPECT_TRUE(defaults.screenshotPath.empty());
    EXPECT_TRUE(defaults.recordPath.empty());
    EXPECT_TRUE(defaults.settings.empty());

    // Both spellings are mixed on one line. In "--set=Coaster Cam=on" the first "=" ends the
    // option name and the second ends the label, leaving "Coaster Cam" and "on".
    const Options options =
        ParseOptions({"--scene", "Final", "--set", "Rollercoaster=on", "--set=Coaster Cam=on", "--record",
                      "ride.mp4", "--frames", "500", "--fps=5", "--fixed-step", "--screenshot", "out/last.PNG",
                      "--set", "Time Speed=a=b"});
    // A refused line stops the test here and prints the parser's reason, instead of a string of
    // mismatches in the fields below.
    ASSERT_EQ(options.action, Options::Action::Run) << options.error;
    EXPECT_EQ(options.recordPath, "ride.mp4");
    ASSERT_TRUE(options.frames.has_value());
    EXPECT_EQ(*options.frames, 500u);
    EXPECT_EQ(options.fps, 5);
    EXPECT_TRUE(options.fixedStep);
    // The extension is matched in any case, but the path keeps the spelling it was given.
    EXPECT_EQ(options.screenshotPath, "out/last.PNG");
    // In command-line order; a value may itself hold "=", the label ends at the first one.
    ASSERT_EQ(options.settings.size(), 3u);
    EXPECT_EQ(options.settings[0].label, "Rollercoaster");
    EXPECT_EQ(options.settings[0].value, "on");
    EXPECT_EQ(options.settings[1].label, "Coaster Cam");
    EXPECT_EQ(options.settings[2].label, "Time Speed");
    EXPECT_EQ(options.settings[2].value, "a=b");

    // A folder to record into: an ending "/", or no extension.
    EXPECT_EQ(ParseOptions({"--record", "frames/"}).recordPath, "frames/");
    // Having no extension is what makes this a folder; "ride.avi" in the table of wrong arguments
    // has one that is not .mp4 and is refused.
    EXPECT_EQ(ParseOptions({"--record", "frames"}).recordPath, "frames");
    EXPECT_EQ(ParseOptions({"--record", "Ride.MP4"}).recordPath, "Ride.MP4");
}

TEST(Options, HelpListsEveryOptionAndTheLapCommand) {
    const std::string usage = Usage();
    for (const char* option : {"--set \"LABEL=VALUE\"", "--frames N", "--screenshot PATH", "--record PATH", "--fps N",
                               "--fixed-step", "F9",
                               "--scene Final --set Rollercoaster=on --set \"Coaster Cam=on\" --record ride.mp4 "
                               "--frames 500"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(Options, TrackAndCurvesFilesAreNamedNotRead) {
    // Parsing succeeds for a path that need not exist, so a missing file is not a usage error. The
    // space in "my curves.json" stays, as each argument arrives whole.
    const Options options = ParseOptions({"--track", "no/such/track.json", "--curves=my curves.json", "--scene", "Final"});
    EXPECT_EQ(options.action, Options::Action::Run);
    EXPECT_EQ(options.trackFile, "no/such/track.json");
    EXPECT_EQ(options.curvesFile, "my curves.json");
    EXPECT_EQ(ParseOptions({}).trackFile, "");
    EXPECT_NE(Usage().find("--track FILE"), std::string::npos);
    EXPECT_NE(Usage().find("--curves FILE"), std::string::npos);
}
