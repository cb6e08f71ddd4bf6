// Sliding one-second averages and the ring of recent frame times.
#include "app/frame_stats.hpp"

#include <algorithm>

void SlidingAverage::Add(double nowSeconds, double value) {
    samples.push_back({nowSeconds, value});
    DropOlderThan(nowSeconds);
}

double SlidingAverage::Mean(double nowSeconds) {
    DropOlderThan(nowSeconds);
    if (samples.empty()) return 0;
    double sum = 0;
    for (const Sample& sample : samples) sum += sample.value;
    return sum / static_cast<double>(samples.size());
}

// Checks only the front, so it relies on samples being added in time order. A sample exactly one
// second old goes: at 5.0 the one from 4.0 is dropped. The last one left stays whatever its age.
void SlidingAverage::DropOlderThan(double nowSeconds) {
    while (samples.size() > 1 && samples.front().time <= nowSeconds - WINDOW_SECONDS) samples.pop_front();
}

void FrameTimePlot::Add(float milliseconds) {
    values[next] = milliseconds;
    next = (next + 1) % PLOT_LENGTH;
}

// Slots not filled yet hold 0, so they cannot raise the maximum of real frame times.
float FrameTimePlot::Max() const { return *std::max_element(values.begin(), values.end()); }

void FrameStats::AddFrame(double nowSeconds, double seconds) {
    frameSeconds.Add(nowSeconds, seconds);
    plot.Add(static_cast<float>(seconds * 1000.0));
}

double FrameStats::AverageMilliseconds(double nowSeconds) { return frameSeconds.Mean(nowSeconds) * 1000.0; }

double FrameStats::FramesPerSecond(double nowSeconds) {
    const double seconds = frameSeconds.Mean(nowSeconds);
    // A mean of 0, as before the first frame, gives 0 rather than a division by zero.
    return seconds > 0 ? 1.0 / seconds : 0;
}
