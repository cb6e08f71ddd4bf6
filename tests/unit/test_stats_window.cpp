// The "Stats" window's timing table shows every pass name whole, every status line shows whole, precise
// timings start on for the renderers that draw on the CPU, and every control of the window takes "--set".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stats_window.hpp"
#include "core/control_script.hpp"
#include "render/pass_timers.hpp"
#include "support/headless_gui.hpp"

// Draws the "Stats" window in a headless ImGui context and inspects the result: column widths,
// clip rectangles and scroll state from ImGui's internal structures, or the actions and flags that
// Draw hands back. Each case makes its own HeadlessGui and StatsWindow, feeds in readings or a
// message, and calls Draw between NewFrame and EndFrame. The number of frames matters, because
// ImGui sizes windows and columns from content it measured in earlier frames. The control test
// also goes through the global controlScript, which it replaces before each case and once more at
// the end.
TEST(StatsWindow, NoPassNameIsCutOffAndNoFigureRunsIntoTheNext) {
    // The scenes' pass lists, with short figures first and then figures as wide as the final scene's on a
    // software renderer. A column fitted to what it showed the frame before would let the first wider figure
    // run into the next column, for a whole frame: close to a second here.
    const std::vector<std::vector<std::string>> sceneTables = {
        {"Shadow pass", "Terrain", "Coaster", "Water"},
        {"Shadow pass", "Visible pass"},
        {"Object draws"},
    };
    // What 1234.56 looks like with one decimal; the readings fed in below must match this text for
    // the width check to mean anything.
    const char* const widestFigure = "1234.6 ms";
    for (const std::vector<std::string>& passes : sceneTables) {
        HeadlessGui gui;
        StatsWindow stats;
        bool precise = true;
        bool reloadOnSave = true;
        for (double seconds : {0.0, 2.0}) {  // each second's figures are averaged on their own
            std::vector<PassReading> readings;
            for (const std::string& pass : passes) readings.push_back({pass, seconds == 0 ? 1.0 : 1234.56});
            stats.AddPassReadings(seconds, readings);
            // Update times go in as seconds and pass readings as milliseconds, so 1.23456 here
            // fills its column as widely as 1234.56 does in the others.
            stats.AddUpdateTime(seconds, seconds == 0 ? 0.001 : 1.23456);
            // Three frames let the columns settle on the short figures; then a single frame with
            // the wide ones is inspected. More frames there would give the columns time to adapt
            // and hide a late fit.
            for (int frame = 0; frame < (seconds == 0 ? 3 : 1); ++frame) {
                gui.NewFrame();
                stats.Draw(seconds + 0.5, passes, "llvmpipe (LLVM 15.0.6, 256 bits)", 4096, 4096, RecordingStatus{},
                           precise, reloadOnSave);
                gui.EndFrame();
            }
        }
        ImGuiWindow* window = ImGui::FindWindowByName("Stats");
        ASSERT_NE(window, nullptr);
        // The table's ID is hashed with the window's own, so the lookup has to go through the
        // window and not use the bare name.
        ImGuiTable* table = ImGui::TableFindByID(window->GetID("timings"));
        ASSERT_NE(table, nullptr);
        // One column for each pass and a last one for "Update", which is also the order of the
        // names list below.
        ASSERT_EQ(table->ColumnsCount, static_cast<int>(passes.size()) + 1);
        std::vector<std::string> names = passes;
        names.push_back("Update");
        for (int column = 0; column < table->ColumnsCount; ++column) {
            const ImGuiTableColumn& fitted = table->Columns[column];
            const std::string& name = names[static_cast<size_t>(column)];
            // Half a pixel of slack here and in the checks below keeps rounding from failing a
            // column that fits.
            EXPECT_GE(fitted.WidthGiven + 0.5f, ImGui::CalcTextSize(name.c_str()).x) << name;
            EXPECT_GE(fitted.WidthGiven + 0.5f, ImGui::CalcTextSize(widestFigure).x) << name << "'s figure";
            EXPECT_LE(fitted.MaxX, window->InnerClipRect.Max.x + 0.5f) << name << " runs past the window's edge";
        }
    }
}

TEST(StatsWindow, EveryStatusLineWrapsInsideTheWindowWhichGrowsToHoldIt) {
    // There is no space in this path, so wrapping at spaces alone could not fit it into a narrow
    // window.
    const std::string path = "recordings/Final-20261216-012345-and-a-folder-name-that-goes-on.mp4";
    const struct {
        const char* what;
        bool error;
        std::string message;
        bool recording;
    } cases[] = {
        {"a failed F12", true, "Screenshot not saved: cannot create the folder screenshots: Not a directory", false},
        {"a saved recording", false, "Recording saved: " + path + " (36 frames, 1.2 s at 30 frames per second)",
         false},
        {"a failed recording start", true,
         "Recording not started: cannot start ffmpeg: No such file or directory; install the Debian package "
         "ffmpeg (scripts/install-deps.sh does) or record PNG frames with --record FOLDER",
         false},
        {"a running recording", false, "", true},
    };
    for (const auto& c : cases) {
        HeadlessGui gui;
        StatsWindow stats;
        // The running recording has an empty message and takes neither call; its line comes from
        // the RecordingStatus given to Draw.
        if (c.error)
            stats.ShowError(0, c.message);
        else if (!c.message.empty())
            stats.ShowMessage(0, c.message);
        const RecordingStatus recording{c.recording, path, 1234, 41.1};
        bool precise = true;
        bool reloadOnSave = true;
        // The window grows to what an earlier frame measured, and a new width changes the wrapping
        // and so the height. The checks are made after four frames, when that has settled.
        for (int frame = 0; frame < 4; ++frame) {
            gui.NewFrame();
            stats.Draw(1, {"Shadow pass", "Visible pass"}, "llvmpipe (LLVM 15.0.6, 256 bits)", 4096, 4096,
                       recording, precise, reloadOnSave);
            gui.EndFrame();
        }
        ImGuiWindow* window = ImGui::FindWindowByName("Stats");
        ASSERT_NE(window, nullptr);
        // CursorMaxPos is the furthest point the content reached. Beyond the inner clip rectangle
        // it would not be visible.
        EXPECT_LE(window->DC.CursorMaxPos.x, window->InnerClipRect.Max.x + 0.5f) << c.what << ": cut at the edge";
        EXPECT_LE(window->DC.CursorMaxPos.y, window->InnerClipRect.Max.y + 0.5f) << c.what << ": last line hidden";
        // A scroll range of 0 means the content fits in height. The flag is checked too, since a
        // bar takes width away from the text.
        EXPECT_EQ(window->ScrollMax.y, 0.0f) << c.what << ": a scrollbar";
        EXPECT_FALSE(window->ScrollbarY) << c.what << ": a scrollbar";
    }
}

TEST(StatsWindow, SoftwareRenderersAreKnownByName) {
    // The Radeon entry contains "LLVM" yet is hardware, so matching on that word alone would be
    // wrong. An empty name counts as hardware.
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(StatsWindow, EveryControlTakesASettingByItsLabel) {
    // The flags start opposite to what the settings ask for, so a changed value can only come from
    // the control script.
    struct Result {
        StatsWindowActions actions;
        bool precise = false;
        bool reloadOnSave = true;
    };
    // "Record" and "Stop" both come back as actions.record, and the recording flag is what the
    // "Stop" case needs set. The last case puts the window's name before the label.
    const struct {
        ControlSetting setting;
        bool recording;
        // A plain function pointer is enough because the lambdas capture nothing.
        bool (*reached)(const Result&);
    } cases[] = {
        {{"Screenshot", "press"}, false, [](const Result& r) { return r.actions.screenshot; }},
        {{"Reload shaders", "press"}, false, [](const Result& r) { return r.actions.reloadShaders; }},
        {{"Record", "press"}, false, [](const Result& r) { return r.actions.record; }},
        {{"Stop", "press"}, true, [](const Result& r) { return r.actions.record; }},
        {{"Precise timings", "on"}, false, [](const Result& r) { return r.precise; }},
        {{"Reload on save", "off"}, false, [](const Result& r) { return !r.reloadOnSave; }},
        {{"Stats/Precise timings", "on"}, false, [](const Result& r) { return r.precise; }},
    };
    for (const auto& c : cases) {
        HeadlessGui gui;
        StatsWindow stats;
        // A fresh script drops any setting or failure left over from the case before.
        controlScript = ControlScript();
        controlScript.Load({c.setting});
        Result result;
        gui.NewFrame();
        result.actions = stats.Draw(0, {"Visible pass"}, "llvmpipe", 0, 0, RecordingStatus{c.recording, "a.mp4", 1, 0.1},
                                    result.precise, result.reloadOnSave);
        gui.EndFrame();
        // Called after the window is drawn, so the control has had its chance to take the setting
        // before the script is asked what is still pending.
        controlScript.EndFrame();
        EXPECT_TRUE(c.reached(result)) << c.setting.label;
        EXPECT_FALSE(controlScript.HasPending()) << c.setting.label;
        EXPECT_FALSE(controlScript.Failed()) << controlScript.Report("Test");
    }
    // Leaves an empty script behind for tests that run later in the process.
    controlScript = ControlScript();
}
