// The command line: scene names in any case, --help, and every way an argument can be wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.hpp"

TEST(Options, NoArgumentsRunsAsBefore) {
    const Options options = ParseOptions({});
    EXPECT_EQ(options.action, Options::Action::Run);
    EXPECT_FALSE(options.startScene.has_value());
}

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
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"--scene", c.name}, std::vector<std::string>{std::string("--scene=") + c.name}}) {
            const Options options = ParseOptions(arguments);
            EXPECT_EQ(options.action, Options::Action::Run) << arguments[0];
            ASSERT_TRUE(options.startScene.has_value()) << arguments[0] << " " << c.name;
            EXPECT_EQ(*options.startScene, c.button) << c.name;
        }
    }
}

TEST(Options, HelpIsRecognisedAloneAndBesideAScene) {
    EXPECT_EQ(ParseOptions({"--help"}).action, Options::Action::ShowHelp);
    EXPECT_EQ(ParseOptions({"-h"}).action, Options::Action::ShowHelp);
    EXPECT_EQ(ParseOptions({"--scene", "Noise", "--help"}).action, Options::Action::ShowHelp);
    const std::string usage = Usage();
    EXPECT_NE(usage.find("--scene NAME"), std::string::npos);
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find("Model, Noise, Curve, Shadow, Final"), std::string::npos);
}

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
    };
    for (const auto& c : cases) {
        const Options options = ParseOptions(c.arguments);
        EXPECT_EQ(options.action, Options::Action::UsageError) << c.arguments[0];
        EXPECT_NE(options.error.find(c.errorMentions), std::string::npos) << options.error;
    }
    EXPECT_EQ(USAGE_ERROR_STATUS, 2);
}

TEST(Options, TheLastSceneWins) {
    const Options options = ParseOptions({"--scene", "Curve", "--scene", "shadow"});
    ASSERT_TRUE(options.startScene.has_value());
    EXPECT_EQ(*options.startScene, SceneButton::Shadow);
}
