// The "Stats" window's pass times over whole frames of the final scene: with precise timings they add up to the
// frame, and a pass that draws the 512 x 512 terrain never reads as if it cost nothing.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <numeric>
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
constexpr double LEAST_SHARE_OF_FRAME = 0.7;
constexpr double LEAST_TERRAIN_PASS_MS = 1.0;

// A program of its own, started as a new process starts it: the frame times of an earlier test's program
// must not reach this one's "Stats".
using PassTimes = ApplicationTest;
}  // namespace

TEST_F(PassTimes, FinalScenePassesAddUpToTheFrame) {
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
        const std::vector<std::string>& passes = passTimers.FramePasses();
        EXPECT_EQ(passes.size(), rollercoaster ? 4u : 3u);
        double passSum = 0;
        for (const std::string& pass : passes) passSum += stats.PassMilliseconds(now, pass);
        const double frameMs = stats.FrameMilliseconds(now);
        EXPECT_GE(passSum, LEAST_SHARE_OF_FRAME * frameMs) << "passes " << passSum << " ms of a " << frameMs << " ms frame";
        EXPECT_LE(passSum, frameMs * 1.05);
        for (const std::string& pass : TERRAIN_PASSES)
            EXPECT_GE(stats.PassMilliseconds(now, pass), LEAST_TERRAIN_PASS_MS) << pass;
    }
    finalScene.rollercoaster = false;
    app.Shutdown();
}
