// Progress of a long scripted run ("--frames", "--record") on standard error, so that a run of minutes can be
// told from a hang: the frame, the total, the seconds of video so far and an estimate of the time left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class RunProgress {
public:
    struct Setup {
        uint64_t totalFrames = 0;  // 0: the run has no frame limit (a recording ended by closing the window)
        int fps = 30;
        bool recording = false;     // the seconds of video are shown only for a recording
        bool terminal = false;      // one line rewritten in place; otherwise a line every tenth of the run
        double quietSeconds = 3.0;  // a run stays silent this long: shorter runs print no progress at all
    };
    // write receives the text exactly as it is to be printed (lines end in "\n", in-place updates start
    // with "\r").
    RunProgress(Setup setup, std::function<void(const std::string&)> write);

    // After every counted frame: frames counted so far, and seconds since the first counted frame began.
    void FrameDone(uint64_t frames, double elapsedSeconds);
    // Before the run's summary: clears the line rewritten in place, if one was shown.
    void Finish();

    // The progress text of one report, without line end.
    std::string Line(uint64_t frames, double elapsedSeconds) const;

private:
    Setup setup;
    std::function<void(const std::string&)> write;
    uint64_t nextTenth = 1;   // the tenth of the run whose end is reported next
    double lastInPlace = -1;  // when the line was last rewritten in place
    bool inPlaceShown = false;
};

// How often the line rewritten in place changes on a terminal.
constexpr double PROGRESS_REFRESH_SECONDS = 0.25;
