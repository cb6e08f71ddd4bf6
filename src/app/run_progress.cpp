// Progress lines of long runs: silent at first, then one line in place on a terminal or a line each tenth.
#include "app/run_progress.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr uint64_t TENTHS = 10;
constexpr const char* CLEAR_TO_END = "\033[K";

std::string Duration(double seconds) {
    const long long whole = std::llround(std::max(seconds, 0.0));
    char text[48];
    if (whole >= 60)
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld s", whole);
    return text;
}
}  // namespace

RunProgress::RunProgress(Setup setup, std::function<void(const std::string&)> write)
    : setup(setup), write(std::move(write)) {}

std::string RunProgress::Line(uint64_t frames, double elapsedSeconds) const {
    std::string line = "vorlo: frame " + std::to_string(frames);
    if (setup.totalFrames > 0) line += " of " + std::to_string(setup.totalFrames);
    if (setup.recording) {
        char video[48];
        std::snprintf(video, sizeof video, ", %.1f s of video", static_cast<double>(frames) / setup.fps);
        line += video;
    }
    if (setup.totalFrames > 0 && frames > 0 && frames < setup.totalFrames) {
        const double left =
            elapsedSeconds / static_cast<double>(frames) * static_cast<double>(setup.totalFrames - frames);
        line += ", about " + Duration(left) + " left";
    }
    return line;
}

void RunProgress::FrameDone(uint64_t frames, double elapsedSeconds) {
    const bool longRun = elapsedSeconds >= setup.quietSeconds;
    if (setup.terminal) {
        if (!longRun || elapsedSeconds - lastInPlace < PROGRESS_REFRESH_SECONDS) return;
        lastInPlace = elapsedSeconds;
        inPlaceShown = true;
        write("\r" + Line(frames, elapsedSeconds) + CLEAR_TO_END);
        return;
    }
    if (setup.totalFrames == 0) return;  // no tenths without a total
    // Every tenth passed by this frame is reported once, by one line (a run may pass several in one frame).
    bool passed = false;
    while (nextTenth <= TENTHS && frames * TENTHS >= nextTenth * setup.totalFrames) {
        ++nextTenth;
        passed = true;
    }
    if (passed && longRun) write(Line(frames, elapsedSeconds) + "\n");
}

void RunProgress::Finish() {
    if (inPlaceShown) write(std::string("\r") + CLEAR_TO_END);
    inPlaceShown = false;
}
