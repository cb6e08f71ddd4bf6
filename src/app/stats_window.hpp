// The "Stats" window: frame time and rate, a plot of recent frames, per-pass times (timer queries, or
// synchronised with "Precise timings"), the scene's update time, the renderer and depth-map size, the
// "Screenshot", "Reload shaders" and "Record" buttons and a status line (a message, the running recording, or
// the renderer).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/frame_stats.hpp"
#include "render/pass_timers.hpp"

struct StatsWindowActions {
    bool screenshot = false;
    bool reloadShaders = false;
    bool record = false;  // start or stop a recording
};

// What the status line shows of a recording while it runs.
struct RecordingStatus {
    bool recording = false;
    std::string path;
    uint64_t frames = 0;
    double seconds = 0;
};

class StatsWindow {
public:
    static constexpr double MESSAGE_SECONDS = 4;
    static constexpr double ERROR_SECONDS = 20;  // long enough to be read at one frame per second

    void AddFrame(double nowSeconds, double frameSeconds) { frames.AddFrame(nowSeconds, frameSeconds); }
    void AddUpdateTime(double nowSeconds, double seconds) { updateSeconds.Add(nowSeconds, seconds); }
    void AddPassReadings(double nowSeconds, const std::vector<PassReading>& readings);
    // Shown in place of the renderer line for a few seconds; an error in red, for longer.
    void ShowMessage(double nowSeconds, std::string text);
    void ShowError(double nowSeconds, std::string text);
    // The message or error shown now, empty once its time is over.
    std::string MessageShown(double nowSeconds) const;

    // passes: the render passes of this frame, in order; depth map 0 x 0 when the scene uses none;
    // preciseTimings: the "Precise timings" box; reloadOnSave: the "Reload on save" box.
    StatsWindowActions Draw(double nowSeconds, const std::vector<std::string>& passes, const std::string& renderer,
                            int depthMapWidth, int depthMapHeight, const RecordingStatus& recording,
                            bool& preciseTimings, bool& reloadOnSave,
                            const std::string& drawSummary = "");

    // The figures the window shows: mean frame time, and a pass's mean time (0 when never timed).
    double FrameMilliseconds(double nowSeconds) { return frames.AverageMilliseconds(nowSeconds); }
    double PassMilliseconds(double nowSeconds, const std::string& pass);

private:
    void DrawTimingTable(double nowSeconds, const std::vector<std::string>& passes);

    FrameStats frames;
    SlidingAverage updateSeconds;
    std::map<std::string, SlidingAverage> passMilliseconds;
    std::string message;
    double messageUntil = 0;
    bool messageIsError = false;
};
