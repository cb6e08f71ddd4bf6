// Frame-time statistics: one-second sliding averages and the 120-frame plot ring.
#include <gtest/gtest.h>

#include "app/frame_stats.hpp"

TEST(SlidingAverage, AveragesOnlyTheLastSecond) {
    SlidingAverage average;
    EXPECT_EQ(average.Mean(0), 0);
    average.Add(0.0, 10);
    average.Add(0.5, 20);
    EXPECT_DOUBLE_EQ(average.Mean(0.5), 15);
    average.Add(0.9, 30);
    EXPECT_DOUBLE_EQ(average.Mean(0.9), 20);
    // At t = 1.2 the value added at 0.0 is more than a second old.
    average.Add(1.2, 40);
    EXPECT_DOUBLE_EQ(average.Mean(1.2), 30);
    EXPECT_EQ(average.Count(), 3u);
}

TEST(SlidingAverage, KeepsTheNewestValueWhenFramesAreSlowerThanASecond) {
    SlidingAverage average;
    average.Add(0.0, 1500);
    average.Add(1.5, 1500);
    average.Add(3.5, 2000);
    EXPECT_DOUBLE_EQ(average.Mean(3.5), 2000);
    EXPECT_DOUBLE_EQ(average.Mean(10.0), 2000);  // nothing newer arrived: still the last figure
    EXPECT_EQ(average.Count(), 1u);
}

TEST(FrameStats, FrameTimeAndRateOverTheLastSecond) {
    FrameStats stats;
    double now = 0;
    for (int i = 0; i < 100; ++i) stats.AddFrame(now += 0.05, 0.05);  // 20 frames per second
    EXPECT_NEAR(stats.AverageMilliseconds(now), 50, 1e-9);
    EXPECT_NEAR(stats.FramesPerSecond(now), 20, 1e-9);
    // Ten frames of 10 ms replace part of the window: the average mixes both speeds.
    for (int i = 0; i < 10; ++i) stats.AddFrame(now += 0.01, 0.01);
    const double mean = stats.AverageMilliseconds(now);
    EXPECT_LT(mean, 50);
    EXPECT_GT(mean, 10);
    EXPECT_NEAR(stats.FramesPerSecond(now), 1000.0 / mean, 1e-9);
}

TEST(FrameTimePlot, WrapsAfter120FramesAndStartsAtTheOldest) {
    FrameTimePlot plot;
    EXPECT_EQ(plot.Offset(), 0);
    for (int i = 1; i <= FrameTimePlot::PLOT_LENGTH; ++i) plot.Add(static_cast<float>(i));
    EXPECT_EQ(plot.Offset(), 0);  // full: the oldest (1) sits at index 0
    EXPECT_EQ(plot.Values()[0], 1);
    EXPECT_EQ(plot.Values()[FrameTimePlot::PLOT_LENGTH - 1], 120);
    plot.Add(121);
    plot.Add(122);
    // The two oldest values were overwritten; drawing starts at the oldest remaining one (3).
    EXPECT_EQ(plot.Values()[0], 121);
    EXPECT_EQ(plot.Values()[1], 122);
    EXPECT_EQ(plot.Offset(), 2);
    EXPECT_EQ(plot.Values()[plot.Offset()], 3);
    EXPECT_EQ(plot.Max(), 122);
}
