// Progress lines of long runs: silent for short runs, a line each tenth off a terminal (the frame, the total,
// the seconds of video, the time left), one line rewritten in place on a terminal and cleared at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_progress.hpp"

namespace {
// Runs frames 1 .. total, each taking secondsPerFrame, and returns what was written, piece by piece.
std::vector<std::string> RunFrames(RunProgress::Setup setup, uint64_t frames, double secondsPerFrame) {
    std::vector<std::string> written;
    RunProgress progress(setup, [&](const std::string& text) { written.push_back(text); });
    for (uint64_t frame = 1; frame <= frames; ++frame)
        progress.FrameDone(frame, static_cast<double>(frame) * secondsPerFrame);
    progress.Finish();
    return written;
}

RunProgress::Setup MakeSetup(uint64_t total, bool recording, bool terminal) {
    RunProgress::Setup setup;
    setup.totalFrames = total;
    setup.fps = 30;
    setup.recording = recording;
    setup.terminal = terminal;
    return setup;
}
}  // namespace

TEST(RunProgress, OffATerminalALineEachTenthOnceTheRunIsLong) {
    // 300 frames of 0.1 s: the first 3 s (frames 1 to 29) stay silent, then tenths 30, 60, ..., 300.
    const std::vector<std::string> lines = RunFrames(MakeSetup(300, true, false), 300, 0.1);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "vorlo: frame 30 of 300, 1.0 s of video, about 27 s left\n");
    EXPECT_EQ(lines[5], "vorlo: frame 180 of 300, 6.0 s of video, about 12 s left\n");
    EXPECT_EQ(lines.back(), "vorlo: frame 300 of 300, 10.0 s of video\n");
}

TEST(RunProgress, TenthsBeforeTheQuietSecondsAreNotReportedAndShortRunsPrintNothing) {
    // 100 frames of 0.1 s: tenths at 10 (1 s), 20 (2 s) stay silent; 30 .. 100 report.
    const std::vector<std::string> lines = RunFrames(MakeSetup(100, false, false), 100, 0.1);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines.front(), "vorlo: frame 30 of 100, about 7 s left\n");
    EXPECT_EQ(lines.back(), "vorlo: frame 100 of 100\n");
    EXPECT_TRUE(RunFrames(MakeSetup(100, true, false), 100, 0.02).empty());
    EXPECT_TRUE(RunFrames(MakeSetup(100, true, true), 100, 0.02).empty());
}

TEST(RunProgress, FewFramesPassSeveralTenthsWithOneLineEach) {
    // 4 frames of 2 s: frame 1 passes two tenths (1/4 of the run) but is within the quiet seconds; frames 2
    // to 4 pass two or three tenths each and write one line each.
    const std::vector<std::string> lines = RunFrames(MakeSetup(4, false, false), 4, 2.0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "vorlo: frame 2 of 4, about 4 s left\n");
    EXPECT_EQ(lines[2], "vorlo: frame 4 of 4\n");
}

TEST(RunProgress, MinutesLeftAndARecordingWithoutAFrameLimit) {
    RunProgress::Setup setup = MakeSetup(1000, false, false);
    EXPECT_EQ(RunProgress(setup, nullptr).Line(100, 20.0), "vorlo: frame 100 of 1000, about 3 min 00 s left");
    setup = MakeSetup(0, true, false);
    EXPECT_EQ(RunProgress(setup, nullptr).Line(45, 20.0), "vorlo: frame 45, 1.5 s of video");
    // Off a terminal a run without a total has no tenths to report.
    EXPECT_TRUE(RunFrames(setup, 200, 0.1).empty());
}

TEST(RunProgress, OnATerminalOneLineRewrittenInPlaceAFewTimesASecondThenCleared) {
    // 100 frames of 0.1 s: silent until 3 s, then at most every 0.25 s (every third frame) until 10 s.
    const std::vector<std::string> written = RunFrames(MakeSetup(100, true, true), 100, 0.1);
    ASSERT_GE(written.size(), 20u);
    ASSERT_LE(written.size(), 30u);
    for (size_t i = 0; i + 1 < written.size(); ++i) {
        EXPECT_EQ(written[i].rfind("\rvorlo: frame ", 0), 0u) << written[i];
        EXPECT_EQ(written[i].find('\n'), std::string::npos) << "a line in place never ends a line";
    }
    EXPECT_EQ(written.front(), "\rvorlo: frame 30 of 100, 1.0 s of video, about 7 s left\033[K");
    EXPECT_EQ(written.back(), "\r\033[K") << "the summary that follows starts on a clean line";
}
