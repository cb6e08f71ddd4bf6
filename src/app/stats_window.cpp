// Layout of the "Stats" window: one line of frame figures and buttons, the plot, a table of timings, a status line.
#include "app/stats_window.hpp"

#include <imgui.h>

#include <cstdio>

#include "app/core/panel.hpp"

namespace {
constexpr float PLOT_HEIGHT = 32;
constexpr const char* UPDATE_COLUMN = "Update";

const char* const STATS_HELP =
    "Frame: time per frame and frames per second, averaged over the last second; the plot shows the last 120 "
    "frames (tallest = top).\n"
    "The table gives the GPU time of each render pass (measured with timer queries, so it lags a frame or "
    "two) and the CPU time of the scene's update.\n"
    "Screenshot (F12) saves the image without these windows under screenshots/. Reload shaders (F5) rebuilds "
    "every program from ../Shader/: edit a file, press F5, and watch the change.";
}  // namespace

void StatsWindow::AddPassReadings(double nowSeconds, const std::vector<PassReading>& readings) {
    for (const PassReading& reading : readings) passMilliseconds[reading.pass].Add(nowSeconds, reading.milliseconds);
}

void StatsWindow::ShowMessage(double nowSeconds, std::string text) {
    message = std::move(text);
    messageUntil = nowSeconds + MESSAGE_SECONDS;
}

StatsWindowActions StatsWindow::Draw(double nowSeconds, const std::vector<std::string>& passes,
                                     const std::string& renderer, int depthMapWidth, int depthMapHeight) {
    StatsWindowActions actions;
    if (!BeginPanel("Stats")) {  // collapsed
        ImGui::End();
        return actions;
    }
    ImGui::Text("%.1f ms  %.1f FPS", frames.AverageMilliseconds(nowSeconds), frames.FramesPerSecond(nowSeconds));
    ImGui::SameLine();
    actions.screenshot = ImGui::Button("Screenshot");
    ImGui::SameLine();
    actions.reloadShaders = ImGui::Button("Reload shaders");
    HelpMarker(STATS_HELP);

    const FrameTimePlot& plot = frames.Plot();
    ImGui::PlotLines("##frame times", plot.Values(), FrameTimePlot::PLOT_LENGTH, plot.Offset(), nullptr, 0.0f,
                     plot.Max(), ImVec2(ImGui::GetContentRegionAvail().x, PLOT_HEIGHT));
    DrawTimingTable(nowSeconds, passes);

    if (nowSeconds < messageUntil)
        ImGui::TextUnformatted(message.c_str());
    else if (depthMapWidth > 0)
        ImGui::Text("%s, depth map %d x %d", renderer.c_str(), depthMapWidth, depthMapHeight);
    else
        ImGui::TextUnformatted(renderer.c_str());
    ImGui::End();
    return actions;
}

// One column per GPU pass of this frame, then the update's CPU time; milliseconds below the names.
void StatsWindow::DrawTimingTable(double nowSeconds, const std::vector<std::string>& passes) {
    const int columns = static_cast<int>(passes.size()) + 1;
    if (!ImGui::BeginTable("timings", columns, ImGuiTableFlags_SizingStretchSame)) return;
    for (const std::string& pass : passes) ImGui::TableSetupColumn(pass.c_str());
    ImGui::TableSetupColumn(UPDATE_COLUMN);
    ImGui::TableHeadersRow();
    ImGui::TableNextRow();
    for (const std::string& pass : passes) {
        ImGui::TableNextColumn();
        auto found = passMilliseconds.find(pass);
        if (found == passMilliseconds.end())
            ImGui::TextDisabled("-");
        else
            ImGui::Text("%.2f ms", found->second.Mean(nowSeconds));
    }
    ImGui::TableNextColumn();
    ImGui::Text("%.2f ms", updateSeconds.Mean(nowSeconds) * 1000.0);
    ImGui::EndTable();
}
