// Command-line settings reach widgets by label, in the order given, and fail clearly, with the
// scene's controls listed, when a label names nothing when its turn comes, is shared by two windows, or gets a
// value it cannot take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/control_script.hpp"

namespace {
struct Widget {
    const char* window;
    const char* label;
    ControlKind kind;
};

// One frame: every widget claims in turn; returns what each got ("" for nothing).
std::vector<std::string> Frame(ControlScript& script, const std::vector<Widget>& widgets) {
    std::vector<std::string> values;
    for (const Widget& widget : widgets) {
        const std::optional<std::string> value = script.Claim(widget.window, widget.label, widget.kind, "on or off");
        values.push_back(value.value_or(""));
    }
    script.EndFrame();
    return values;
}

const Widget FOG{"Final Scene", "Fog", ControlKind::Box};
const Widget COASTER{"Final Scene", "Rollercoaster", ControlKind::Box};
const Widget COASTER_CAM{"Final Scene", "Coaster Cam", ControlKind::Box};
const Widget RESET{"Final Scene", "Reset", ControlKind::Button};
}  // namespace

TEST(ControlSetting, SplitsAtTheFirstEqualsSign) {
    const struct {
        const char* text;
        bool valid;
        const char* label;
        const char* value;
    } cases[] = {
        {"Fog=on", true, "Fog", "on"},
        {"Coaster Cam=on", true, "Coaster Cam", "on"},
        {"Color=0.1,0.2,0.3", true, "Color", "0.1,0.2,0.3"},
        {"A=b=c", true, "A", "b=c"},
        {"Fog", false, "", ""},
        {"=on", false, "", ""},
        {"Fog=", false, "", ""},
    };
    for (const auto& c : cases) {
        const auto setting = ParseControlSetting(c.text);
        ASSERT_EQ(setting.has_value(), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(setting->label, c.label);
        EXPECT_EQ(setting->value, c.value);
    }
}

TEST(ControlScript, WidgetsMatchByLabelAsPeopleWriteIt) {
    const struct {
        const char* given;
        Widget widget;
    } cases[] = {
        {"Fog", FOG},
        {"Final Scene/Fog", FOG},
        {"Reset Values", {"Spline Curves", "Reset\nValues", ControlKind::Button}},
        {"Mapping", {"Value Noise", "Mapping##button", ControlKind::Button}},
    };
    for (const auto& c : cases) {
        ControlScript script;
        script.Load({{c.given, "x"}});
        EXPECT_EQ(Frame(script, {c.widget}), std::vector<std::string>{"x"}) << c.given;
        EXPECT_FALSE(script.Failed()) << c.given << ": " << script.Report("Final");
        // Applied once, as a user's single action.
        EXPECT_EQ(Frame(script, {c.widget}), std::vector<std::string>{""}) << c.given;
    }
}

TEST(ControlScript, SettingsApplyInTheOrderGivenLaterInTheFrameOrInTheNext) {
    // "Reset" comes after "Fog" in the window, yet it is applied first, and "Fog" only in the next frame: the
    // press resets what it resets before the box is ticked, however the widgets are ordered. "Rollercoaster"
    // comes after "Fog" in the window: it follows in the same frame, as a user working down the panel.
    ControlScript script;
    script.Load({{"Reset", "press"}, {"Fog", "on"}, {"Rollercoaster", "on"}, {"Coaster Cam", "on"}});
    const std::vector<Widget> panel{FOG, COASTER, RESET};
    const std::vector<Widget> panelWithCoaster{FOG, COASTER, COASTER_CAM, RESET};
    EXPECT_EQ(Frame(script, panel), (std::vector<std::string>{"", "", "press"}));
    EXPECT_EQ(Frame(script, panel), (std::vector<std::string>{"on", "on", ""}));
    // A widget that appears once the setting before it took effect is there in the next frame.
    EXPECT_TRUE(script.HasPending());
    EXPECT_EQ(Frame(script, panelWithCoaster), (std::vector<std::string>{"", "", "on", ""}));
    EXPECT_FALSE(script.HasPending());
    EXPECT_FALSE(script.Failed()) << script.Report("Final");
}

TEST(ControlScript, AHeldFrameAppliesNothingMoreAndSettingsPutFirstComeNext) {
    // A view picked by a setting: the rest of that frame applies nothing, then the view's settings come
    // before the ones that were still pending.
    ControlScript script;
    script.Load({{"Fog", "on"}, {"Rollercoaster", "on"}});
    EXPECT_EQ(script.Claim("Final Scene", "Fog", ControlKind::Box, "on or off"), std::optional<std::string>("on"));
    script.HoldUntilNextFrame();
    EXPECT_EQ(script.Claim("Final Scene", "Rollercoaster", ControlKind::Box, "on or off"), std::nullopt);
    script.EndFrame();
    script.PutFirst({{"Reset", "press"}});
    const std::vector<Widget> panel{FOG, COASTER, RESET};
    EXPECT_EQ(Frame(script, panel), (std::vector<std::string>{"", "", "press"}));
    EXPECT_EQ(Frame(script, panel), (std::vector<std::string>{"", "on", ""}));
    EXPECT_FALSE(script.HasPending());
    EXPECT_FALSE(script.Failed()) << script.Report("Final");
}

TEST(ControlScript, AButtonGivenNTimesIsPressedNTimesAndALabelGivenTwiceEndsOnItsLastValue) {
    const Widget meshes{"Procedural Modeling", "Meshes", ControlKind::Button};
    ControlScript script;
    script.Load({{"Meshes", "press"}, {"Meshes", "press"}, {"Meshes", "press"}, {"Fog", "on"}, {"Fog", "off"}});
    int presses = 0;
    std::vector<std::string> fog;
    for (int frame = 0; frame < 6; ++frame) {
        const std::vector<std::string> got = Frame(script, {FOG, meshes});
        if (!got[0].empty()) fog.push_back(got[0]);
        presses += got[1] == "press";
    }
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(fog, (std::vector<std::string>{"on", "off"}));
    EXPECT_FALSE(script.Failed()) << script.Report("Model");
}

TEST(ControlScript, ASettingWhoseWidgetIsNotThereWhenItsTurnComesFailsWithItsName) {
    // "Coaster Cam" shows only once "Rollercoaster" is on: given first, it can never take effect, and the
    // settings after it are named as not applied.
    ControlScript script;
    script.Load({{"Fog", "on"}, {"Coaster Cam", "on"}, {"Rollercoaster", "on"}});
    Frame(script, {FOG, COASTER, RESET});
    EXPECT_FALSE(script.Failed());
    Frame(script, {FOG, COASTER, RESET});
    ASSERT_TRUE(script.Failed());
    const std::string report = script.Report("Final");
    EXPECT_NE(report.find("--set \"Coaster Cam=on\" never took effect: no control \"Coaster Cam\""),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("not applied after it: \"Rollercoaster=on\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"Rollercoaster=on\" before \"Coaster Cam=on\""), std::string::npos) << report;

    // Loading again starts afresh: the failure is gone and the new list applies.
    script.Load({{"Rollercoaster", "on"}});
    EXPECT_FALSE(script.Failed());
    EXPECT_EQ(Frame(script, {FOG, COASTER, RESET}), (std::vector<std::string>{"", "on", ""}));
    EXPECT_FALSE(script.Failed()) << script.Report("Final");
    EXPECT_FALSE(script.HasPending());
}

TEST(ControlScript, AnUnknownLabelFailsOnceNothingNewCanAppearAndListsTheControls) {
    // Nothing applied in the first frame, or nothing more after some were applied: either way the label is unknown.
    for (const std::vector<ControlSetting>& settings :
         {std::vector<ControlSetting>{{"Bogus", "1"}}, std::vector<ControlSetting>{{"Fog", "on"}, {"Bogus", "1"}}}) {
        ControlScript script;
        script.Load(settings);
        Frame(script, {FOG, COASTER, RESET});
        if (settings.size() == 2) {
            EXPECT_FALSE(script.Failed()) << "a frame that applied a setting may reveal new widgets";
            Frame(script, {FOG, COASTER, RESET});
        }
        ASSERT_TRUE(script.Failed());
        const std::string report = script.Report("Final");
        EXPECT_NE(report.find("no control \"Bogus\""), std::string::npos) << report;
        for (const char* listed : {"controls of the Final scene", "Final Scene:", "Fog", "box: on or off", "Rollercoaster", "Reset", "button"})
            EXPECT_NE(report.find(listed), std::string::npos) << listed << " in\n" << report;
    }
}

TEST(ControlScript, ALabelTwoWindowsShareMustNameItsWindow) {
    const Widget modelReset{"Procedural Modeling", "Reset", ControlKind::Button};
    const Widget shaderReset{"Geometry/Tessellation Shader", "Reset", ControlKind::Button};

    ControlScript ambiguous;
    ambiguous.Load({{"Reset", "press"}});
    Frame(ambiguous, {modelReset, shaderReset});
    ASSERT_TRUE(ambiguous.Failed());
    EXPECT_NE(ambiguous.Report("Model").find("\"Geometry/Tessellation Shader/Reset\""), std::string::npos)
        << ambiguous.Report("Model");

    ControlScript qualified;
    qualified.Load({{"Geometry/Tessellation Shader/Reset", "press"}});
    EXPECT_EQ(Frame(qualified, {modelReset, shaderReset}), (std::vector<std::string>{"", "press"}));
    EXPECT_FALSE(qualified.Failed()) << qualified.Report("Model");
}

TEST(ControlScript, ARejectedValueFailsWithWhatTheWidgetTakes) {
    ControlScript script;
    script.Load({{"Fog", "5"}});
    ASSERT_EQ(script.Claim("Final Scene", "Fog", ControlKind::Box, "on or off"), std::optional<std::string>("5"));
    script.Reject("Fog", "5", "on or off");
    script.EndFrame();
    ASSERT_TRUE(script.Failed());
    EXPECT_NE(script.Report("Final").find("--set \"Fog=5\": Fog takes on or off"), std::string::npos) << script.Report("Final");
}

TEST(ControlScript, AnEmptyScriptClaimsNothing) {
    ControlScript none;
    none.Load({});
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(none, {FOG, COASTER}), (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(none.Failed());
}

// A step that is no widget's (a view's camera and turn) runs at the end of the frame in which it comes first:
// after the settings before it, before any after it, and a frame that only runs it applied something.
TEST(ControlScript, AStepRunsAfterTheSettingsBeforeItAndBeforeTheOnesAfterIt) {
    ControlScript script;
    std::vector<std::string> order;
    script.Load({{"Rollercoaster", "on"}, ControlStep("place the camera", [&] { order.push_back("step"); }),
                 {"Fog", "on"}});
    // Fog comes before Rollercoaster in the window, so it would apply in the same frame without the step.
    EXPECT_EQ(Frame(script, {FOG, COASTER}), (std::vector<std::string>{"", "on"}));
    EXPECT_EQ(order, std::vector<std::string>{"step"}) << "the step runs at the end of the frame it comes first in";
    EXPECT_FALSE(script.Failed());
    EXPECT_EQ(Frame(script, {FOG, COASTER}), (std::vector<std::string>{"on", ""}));
    EXPECT_FALSE(script.HasPending());
    EXPECT_FALSE(script.Failed());

    // A list that starts with a step: the first frame runs it, and that is no failure.
    order.clear();
    script.Load({ControlStep("place the camera", [&] { order.push_back("step"); })});
    Frame(script, {FOG});
    EXPECT_EQ(order.size(), 1u);
    EXPECT_FALSE(script.Failed());
    EXPECT_FALSE(script.HasPending());

    // A step behind a setting that never applies never runs.
    order.clear();
    script.Load({{"Bogus", "1"}, ControlStep("place the camera", [&] { order.push_back("step"); })});
    Frame(script, {FOG});
    EXPECT_TRUE(script.Failed());
    EXPECT_TRUE(order.empty());
}
