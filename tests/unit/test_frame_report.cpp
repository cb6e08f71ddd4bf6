// The completed-frame report: off without a file name, otherwise the running count, replaced whole; the layout
// report: each frame's panel widgets, where they were drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/frame_report.hpp"
#include "core/panel.hpp"
#include "core/widget_layout.hpp"
#include "support/headless_gui.hpp"

namespace {
// Drives FrameReport frame by frame and reads its files back after each one to check their whole
// content. The file name comes either from an environment variable or from the constructor, and
// the layout report also depends on the global widgetLayout. Both outlive a test, so the tests
// that set them clear them again.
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
    // Frames are counted even when no file is written.
    EXPECT_EQ(off.CompletedFrames(), 1u);
}

TEST(FrameReport, WritesTheCountAfterEachFrame) {
    // The process id keeps test processes running side by side from writing to the same file.
    const std::string path = testing::TempDir() + "vorlo_frame_report_" + std::to_string(getpid());
    setenv("VORLO_FRAME_FILE", path.c_str(), 1);
    FrameReport report = FrameReport::FromEnvironment();
    // The report must keep the path it read when created, since the variable is gone before the
    // first frame.
    unsetenv("VORLO_FRAME_FILE");
    ASSERT_TRUE(report.IsOn());
    // Twelve frames take the count from one digit to two; comparing the whole file shows that
    // counts are replaced, not appended.
    for (int frame = 1; frame <= 12; ++frame) {
        report.FrameCompleted();
        ASSERT_EQ(ReadFile(path), std::to_string(frame) + "\n");
    }
    EXPECT_FALSE(std::ifstream(path + ".tmp").good());
    std::remove(path.c_str());
}

TEST(FrameReport, AnUnwritablePlaceLeavesTheProgramRunning) {
    // The missing directory makes each write fail, yet both frames must still be counted.
    FrameReport report("/nonexistent-directory/frames");
    report.FrameCompleted();
    report.FrameCompleted();
    EXPECT_EQ(report.CompletedFrames(), 2u);
}

TEST(FrameReport, WritesEachFramesWidgetsWhereTheyWereDrawn) {
    const std::string path = testing::TempDir() + "vorlo_layout_report_" + std::to_string(getpid());
    HeadlessGui gui;
    FrameReport report("", path);
    // Giving a layout path is what switches the recording on; it has to be on before widgets are
    // drawn.
    ASSERT_TRUE(widgetLayout.recording);
    // A window placed by hand, a button below a box, then a frame without the box.
    const ImVec2 corner(300, 200);
    const ImVec2 buttonSize(80, 30);
    // The shorter frame comes second, so a box line left from the first would show up.
    for (bool withBox : {true, false}) {
        gui.NewFrame();
        ImGui::SetNextWindowPos(corner);
        ImGui::Begin("Tools");
        bool box = false;
        if (withBox) PanelCheckbox("Grid", &box);
        // ImGui takes the part from ## on as identity only and does not display it; the report
        // must leave it out too.
        PanelButton("Go##first", buttonSize);
        ImGui::End();
        gui.EndFrame();
        report.FrameCompleted();

        std::istringstream lines(ReadFile(path));
        std::string line;
        if (withBox) {
            ASSERT_TRUE(std::getline(lines, line));
            EXPECT_EQ(line.rfind("Tools\tGrid\t", 0), 0u) << line;
        }
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        std::string window, label;
        float x, y, width, height;
        // Window and label are split at tabs, since names such as "Final Scene" contain spaces.
        std::getline(fields, window, '\t');
        std::getline(fields, label, '\t');
        fields >> x >> y >> width >> height;
        EXPECT_EQ(window, "Tools");
        EXPECT_EQ(label, "Go");  // as --set names it
        EXPECT_EQ(width, buttonSize.x);
        EXPECT_EQ(height, buttonSize.y);
        const ImGuiStyle& style = ImGui::GetStyle();
        EXPECT_EQ(x, corner.x + style.WindowPadding.x);
        // Below the title bar (a frame high), and below the box when there is one.
        const float boxRow = withBox ? ImGui::GetFrameHeight() + style.ItemSpacing.y : 0;
        EXPECT_EQ(y, corner.y + ImGui::GetFrameHeight() + style.WindowPadding.y + boxRow);
        EXPECT_FALSE(std::getline(lines, line)) << "left over: " << line;
    }
    // The flag is global and would keep later tests recording.
    widgetLayout.recording = false;
    std::remove(path.c_str());
}
