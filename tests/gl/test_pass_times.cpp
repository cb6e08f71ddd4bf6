// The "Stats" window's pass times over whole frames of the final scene: every pass of the frame is timed, by its
// name, and its reading reaches the window. What share of the frame the passes take is a figure of frame_bench
// ("passes_share"), not a test.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.hpp"
#include "app/workbench.hpp"
#include "render/pass_timers.hpp"
#include "scenes/final/final_scene.hpp"
#include "support/application_test.hpp"

namespace {
// The passes that draw the terrain grid.
const std::vector<std::string> TERRAIN_PASSES = {"Shadow pass", "Terrain", "Water"};

// A program of its own, started as a new process starts it: the frame times of an earlier test's program
// must not reach this one's "Stats".
using PassTimes = ApplicationTest;
}  // namespace

TEST_F(PassTimes, EveryFinalScenePassIsTimedAndReachesTheWindow) {
    Application& app = App();
    app.InitGui();
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    EXPECT_EQ(workbench.preciseTimings, IsSoftwareRenderer(renderer)) << renderer;
    ASSERT_TRUE(workbench.statsVisible);
    workbench.preciseTimings = true;  // what a software renderer starts with; elsewhere the box

    for (bool rollercoaster : {false, true}) {
        SCOPED_TRACE(rollercoaster ? "with the roller coaster" : "start view");
        app.SelectScene(SceneButton::Final);
        finalScene.rollercoaster = rollercoaster;
        app.Frame();  // the first frame of a program compiles its shader variants
        // Each frame's pass times reach the window at the start of the next one, with that frame's length.
        for (int frame = 0; frame < 2; ++frame) app.Frame();

        const double now = glfwGetTime();
        StatsWindow& stats = workbench.Stats();
        std::vector<std::string> expected = TERRAIN_PASSES;
        if (rollercoaster) expected.insert(expected.begin() + 2, "Coaster");
        EXPECT_EQ(passTimers.FramePasses(), expected);
        for (const std::string& pass : expected) EXPECT_GT(stats.PassMilliseconds(now, pass), 0) << pass;
        EXPECT_GT(stats.FrameMilliseconds(now), 0);
    }
    finalScene.rollercoaster = false;
    app.Shutdown();
}
