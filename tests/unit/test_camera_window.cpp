// The "Camera" window's watch on slow frames: it suggests "Steady speed" only after a few seconds of frames
// slower than 10 per second, without a fast frame between them.
#include <gtest/gtest.h>

#include <vector>

#include "app/camera_window.hpp"

TEST(SlowFrameWatch, SlowOnlyAfterAStretchOfSlowFrames) {
    struct Case {
        const char* name;
        std::vector<float> frames;  // seconds each
        bool slow;
    };
    const std::vector<float> threeSeconds(3, 1.0f);
    const Case cases[] = {
        {"no frames", {}, false},
        {"a second at 60 frames per second", std::vector<float>(60, 1.0f / 60), false},
        {"exactly 10 per second is not slow", std::vector<float>(40, 0.1f), false},
        {"two one-second frames", {1, 1}, false},
        {"three one-second frames", threeSeconds, true},
        {"3.3 seconds at 9 frames per second", std::vector<float>(30, 0.11f), true},
        {"a fast frame starts the count again", {1, 1, 1.0f / 60, 1, 1}, false},
        {"and the stretch after it counts", {1, 1, 1.0f / 60, 1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SlowFrameWatch watch;
        for (float seconds : c.frames) watch.AddFrame(seconds);
        EXPECT_EQ(watch.Slow(), c.slow) << c.name;
    }
}
