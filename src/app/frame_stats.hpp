// Frame-time statistics for the "Stats" window: averages over the last second and a fixed-length plot history.
#pragma once

#include <array>
#include <cstddef>
#include <deque>

// Averages the values added during the last second of the caller's clock; the newest value always counts,
// so one frame slower than a second still gives an average.
class SlidingAverage {
public:
    static constexpr double WINDOW_SECONDS = 1.0;

    void Add(double nowSeconds, double value);
    // The mean of the values still in the window at nowSeconds (0 when none was ever added).
    double Mean(double nowSeconds);
    // How many values the last Mean() averaged.
    size_t Count() const { return samples.size(); }

private:
    struct Sample {
        double time;
        double value;
    };
    void DropOlderThan(double nowSeconds);

    std::deque<Sample> samples;
};

// The last PLOT_LENGTH frame times as a ring that ImGui::PlotLines draws oldest first (values + offset).
class FrameTimePlot {
public:
    static constexpr int PLOT_LENGTH = 120;

    void Add(float milliseconds);
    const float* Values() const { return values.data(); }
    // Index of the oldest value: PlotLines starts drawing there and wraps around.
    int Offset() const { return next; }
    float Max() const;

private:
    std::array<float, PLOT_LENGTH> values{};
    int next = 0;
};

// Frame time and frames per second over the last second, plus the plot of recent frame times.
class FrameStats {
public:
    // One completed frame of the given length, ending at nowSeconds.
    void AddFrame(double nowSeconds, double frameSeconds);
    double AverageMilliseconds(double nowSeconds);
    double FramesPerSecond(double nowSeconds);
    const FrameTimePlot& Plot() const { return plot; }

private:
    SlidingAverage frameSeconds;
    FrameTimePlot plot;
};
