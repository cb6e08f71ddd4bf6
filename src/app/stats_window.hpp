// The "Stats" window: frame time and rate, a plot of recent frames, per-pass GPU times, the scene's update
// time, the renderer and depth-map size, the "Screenshot" and "Reload shaders" buttons and a status line.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/frame_stats.hpp"
#include "render/pass_timers.hpp"

struct StatsWindowActions {
    bool screenshot = false;
    bool reloadShaders = false;
};

class StatsWindow {
public:
    static constexpr double MESSAGE_SECONDS = 4;

    void AddFrame(double nowSeconds, double frameSeconds) { frames.AddFrame(nowSeconds, frameSeconds); }
    void AddUpdateTime(double nowSeconds, double seconds) { updateSeconds.Add(nowSeconds, seconds); }
    void AddPassReadings(double nowSeconds, const std::vector<PassReading>& readings);
    // Shown in place of the renderer line for a few seconds.
    void ShowMessage(double nowSeconds, std::string text);

    // passes: the GPU passes of this frame, in order; depth map 0 x 0 when the scene uses none.
    StatsWindowActions Draw(double nowSeconds, const std::vector<std::string>& passes, const std::string& renderer,
                            int depthMapWidth, int depthMapHeight);

private:
    void DrawTimingTable(double nowSeconds, const std::vector<std::string>& passes);

    FrameStats frames;
    SlidingAverage updateSeconds;
    std::map<std::string, SlidingAverage> passMilliseconds;
    std::string message;
    double messageUntil = 0;
};
