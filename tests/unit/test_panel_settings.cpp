// Settings given on the command line reach the panel widgets held to each widget's range, as a typed value is:
// a number beyond a slider's ends becomes that end, a colour channel beyond 0 to 1 its end.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "core/control_script.hpp"
#include "core/panel.hpp"
#include "support/headless_gui.hpp"

namespace {
struct Values {
    float number = 0.5f;
    int32_t whole = 3;
    float colour[3] = {0.5f, 0.5f, 0.5f};
};

// Frames of one window with the three widgets until every setting is applied.
Values Apply(HeadlessGui& gui, const std::vector<ControlSetting>& settings) {
    Values values;
    controlScript.Load(settings);
    for (int frame = 0; frame < 4 && controlScript.HasPending(); ++frame) {
        gui.NewFrame();
        BeginPanel("Panel");
        ClampedSliderFloat("Number", &values.number, -2.0f, 3.5f);
        ClampedSliderInt("Whole", &values.whole, 1, 30);
        PanelColorEdit3("Colour", values.colour);
        ImGui::End();
        gui.EndFrame();
        controlScript.EndFrame();
    }
    EXPECT_FALSE(controlScript.HasPending());
    EXPECT_FALSE(controlScript.Failed()) << controlScript.Report("test");
    controlScript.Load({});
    return values;
}
}  // namespace

TEST(PanelSettings, NumbersBeyondASlidersRangeAreHeldToItsEnds) {
    HeadlessGui gui;
    const struct {
        const char* number;
        const char* whole;
        float expectedNumber;
        int32_t expectedWhole;
    } cases[] = {
        {"99", "99", 3.5f, 30},
        {"-1e30", "-2147483649", -2.0f, 1},
        {"1e308", "0", 3.5f, 1},
        {"3.25", "17", 3.25f, 17},  // within the range: as given
        {"-2", "1", -2.0f, 1},
    };
    for (const auto& c : cases) {
        const Values values = Apply(gui, {{"Number", c.number}, {"Whole", c.whole}});
        EXPECT_EQ(values.number, c.expectedNumber) << c.number;
        EXPECT_EQ(values.whole, c.expectedWhole) << c.whole;
    }
}

TEST(PanelSettings, ColourChannelsBeyondZeroToOneAreHeldToTheirEnds) {
    HeadlessGui gui;
    const Values values = Apply(gui, {{"Colour", "2,0.25,-7"}});
    EXPECT_EQ(values.colour[0], 1.0f);
    EXPECT_EQ(values.colour[1], 0.25f);
    EXPECT_EQ(values.colour[2], 0.0f);
}
