// The completed-frame report: off without a file name, otherwise the running count, replaced whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/frame_report.hpp"

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(FrameReport, IsOffWithoutAFileName) {
    unsetenv("VORLO_FRAME_FILE");
    EXPECT_FALSE(FrameReport::FromEnvironment().IsOn());
    setenv("VORLO_FRAME_FILE", "", 1);
    EXPECT_FALSE(FrameReport::FromEnvironment().IsOn());
    unsetenv("VORLO_FRAME_FILE");

    FrameReport off("");
    off.FrameCompleted();
    EXPECT_EQ(off.CompletedFrames(), 1u);
}

TEST(FrameReport, WritesTheCountAfterEachFrame) {
    const std::string path = testing::TempDir() + "vorlo_frame_report_" + std::to_string(getpid());
    setenv("VORLO_FRAME_FILE", path.c_str(), 1);
    FrameReport report = FrameReport::FromEnvironment();
    unsetenv("VORLO_FRAME_FILE");
    ASSERT_TRUE(report.IsOn());
    for (int frame = 1; frame <= 12; ++frame) {
        report.FrameCompleted();
        ASSERT_EQ(ReadFile(path), std::to_string(frame) + "\n");
    }
    EXPECT_FALSE(std::ifstream(path + ".tmp").good());
    std::remove(path.c_str());
}

TEST(FrameReport, AnUnwritablePlaceLeavesTheProgramRunning) {
    FrameReport report("/nonexistent-directory/frames");
    report.FrameCompleted();
    report.FrameCompleted();
    EXPECT_EQ(report.CompletedFrames(), 2u);
}
