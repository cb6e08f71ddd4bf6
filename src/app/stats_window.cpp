// Layout of the "Stats" window: one line of frame figures and buttons, the plot, the "Precise timings" box, a
// table of timings with one row per pass, a status line.
#include "app/stats_window.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "app/window_places.hpp"
#include "core/panel.hpp"
#include "text/excerpt.hpp"

namespace {
constexpr float PLOT_HEIGHT = 24;  // low enough that the window needs no scrollbar
constexpr const char* UPDATE_COLUMN = "Update";
constexpr const char* SYNCHRONISED_NOTE = "synchronised: adds a wait per pass";
constexpr const char* WIDEST_FIGURE = "0000.0 ms";  // a pass of up to ten seconds

const char* const STATS_HELP =
    "Frame: time per frame and frames per second, averaged over the last second; the plot shows the last 120 "
    "frames (tallest = top).\n"
    "The table gives the time of each render pass and the CPU time of the scene's update (\"Update\"). In the "
    "final scene \"Shadow pass\" is the light's shadow map, \"Terrain\" the ground with its grass, the sun and the "
    "moon, \"Coaster\" the rails, pillars and cars, \"Water\" the water surface.\n"
    "Precise timings: waits for the renderer to finish before and after each pass and times it on the CPU "
    "clock. A software renderer (on by default there) only records draw calls and does the work later, so its "
    "timer queries measure the recording; the waits make the passes add up to the frame, at the cost of "
    "the overlap between recording and drawing. Off: timer queries, which lag a frame or two.\n"
    "Screenshot (F12) saves the image without these windows under screenshots/. Reload shaders (F5) rebuilds "
    "every program from ../Shader/: edit a file, press F5, and watch the change. With \"Reload on save\" "
    "ticked (the start), saving a file there does the same without a key.\n"
    "Record (F9) records every frame, without these windows, to recordings/<Scene>-<time>.mp4 (encoded by "
    "ffmpeg) until pressed again. While it runs, every clock advances a fixed step per frame (1/30 s, or 1/N "
    "with --fps N), so the video plays smoothly however slow the frames are.";

const ImU32 RECORDING_RED = IM_COL32(230, 40, 40, 255);
const ImVec4 ERROR_TEXT(1.0f, 0.45f, 0.4f, 1.0f);

// A red dot, then the file, the frames and the length of video so far.
void DrawRecordingLine(const RecordingStatus& recording) {
    const float size = ImGui::GetTextLineHeight();
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(corner.x + size * 0.5f, corner.y + size * 0.5f), size * 0.35f,
                                                RECORDING_RED);
    ImGui::Dummy(ImVec2(size, size));
    ImGui::SameLine();
    ImGui::TextWrapped("%llu frames, %.1f s: %s", static_cast<unsigned long long>(recording.frames),
                       recording.seconds, ShownPath(recording.path).c_str());
}
}  // namespace

void StatsWindow::AddPassReadings(double nowSeconds, const std::vector<PassReading>& readings) {
    for (const PassReading& reading : readings) passMilliseconds[reading.pass].Add(nowSeconds, reading.milliseconds);
}

void StatsWindow::ShowMessage(double nowSeconds, std::string text) {
    message = CutText(text, MAX_MESSAGE_BYTES);
    messageUntil = nowSeconds + MESSAGE_SECONDS;
    messageIsError = false;
}

void StatsWindow::ShowError(double nowSeconds, std::string text) {
    message = CutText(text, MAX_MESSAGE_BYTES);
    messageUntil = nowSeconds + ERROR_SECONDS;
    messageIsError = true;
}

std::string StatsWindow::MessageShown(double nowSeconds) const {
    return nowSeconds < messageUntil ? message : std::string();
}

double StatsWindow::PassMilliseconds(double nowSeconds, const std::string& pass) {
    auto found = passMilliseconds.find(pass);
    return found == passMilliseconds.end() ? 0 : found->second.Mean(nowSeconds);
}

StatsWindowActions StatsWindow::Draw(double nowSeconds, const std::vector<std::string>& passes,
                                     const std::string& renderer, int depthMapWidth, int depthMapHeight,
                                     const RecordingStatus& recording, bool& preciseTimings,
                                     bool& reloadOnSave, const std::string& drawSummary) {
    StatsWindowActions actions;
    if (!BeginPanel(STATS_WINDOW_RECT)) {  // collapsed
        ImGui::End();
        return actions;
    }
    ImGui::Text("%.1f ms  %.1f FPS", frames.AverageMilliseconds(nowSeconds), frames.FramesPerSecond(nowSeconds));
    ImGui::SameLine();
    actions.screenshot = PanelButton("Screenshot");
    ImGui::SameLine();
    actions.reloadShaders = PanelButton("Reload shaders");
    ImGui::SameLine();
    actions.record = PanelButton(recording.recording ? "Stop##record" : "Record##record");

    const FrameTimePlot& plot = frames.Plot();
    ImGui::PlotLines("##frame times", plot.Values(), FrameTimePlot::PLOT_LENGTH, plot.Offset(), nullptr, 0.0f,
                     plot.Max(), ImVec2(ImGui::GetContentRegionAvail().x, PLOT_HEIGHT));
    PanelCheckbox("Precise timings", &preciseTimings);
    if (preciseTimings) {
        ImGui::SameLine();
        ImGui::TextDisabled("%s", SYNCHRONISED_NOTE);
    }
    HelpMarker(STATS_HELP);  // the first line is full with its buttons
    PanelCheckbox("Reload on save", &reloadOnSave);
    DrawTimingTable(nowSeconds, passes);
    if (!drawSummary.empty()) ImGui::TextWrapped("%s", drawSummary.c_str());

    // One status line: an error, else the running recording, else a message, else the renderer. Each wraps at
    // the window's edge, and the window's height follows it, so the whole text shows.
    if (nowSeconds < messageUntil && messageIsError) {
        ImGui::PushStyleColor(ImGuiCol_Text, ERROR_TEXT);
        ImGui::TextWrapped("%s", message.c_str());
        ImGui::PopStyleColor();
    } else if (recording.recording)
        DrawRecordingLine(recording);
    else if (nowSeconds < messageUntil)
        ImGui::TextWrapped("%s", message.c_str());
    else if (depthMapWidth > 0)
        ImGui::TextWrapped("%s, depth map %d x %d", renderer.c_str(), depthMapWidth, depthMapHeight);
    else
        ImGui::TextWrapped("%s", renderer.c_str());
    ImGui::End();
    return actions;
}

namespace {
// A column as wide as its name or the widest figure it may show, whichever is wider: a column sized to the
// figures of its first frames would let a longer one run into its neighbour.
void SetUpTimingColumn(const char* name) {
    const float width = std::max(ImGui::CalcTextSize(name).x, ImGui::CalcTextSize(WIDEST_FIGURE).x);
    ImGui::TableSetupColumn(name, ImGuiTableColumnFlags_WidthFixed, width);
}
}  // namespace

// One column per pass of this frame, then the update's CPU time; milliseconds below the names. No name is cut
// off and no figure runs into the next column.
void StatsWindow::DrawTimingTable(double nowSeconds, const std::vector<std::string>& passes) {
    const int columns = static_cast<int>(passes.size()) + 1;
    if (!ImGui::BeginTable("timings", columns, ImGuiTableFlags_SizingFixedFit)) return;
    for (const std::string& pass : passes) SetUpTimingColumn(pass.c_str());
    SetUpTimingColumn(UPDATE_COLUMN);
    ImGui::TableHeadersRow();
    ImGui::TableNextRow();
    for (const std::string& pass : passes) {
        ImGui::TableNextColumn();
        auto found = passMilliseconds.find(pass);
        if (found == passMilliseconds.end())
            ImGui::TextDisabled("-");
        else
            ImGui::Text("%.1f ms", found->second.Mean(nowSeconds));
    }
    ImGui::TableNextColumn();
    ImGui::Text("%.1f ms", updateSeconds.Mean(nowSeconds) * 1000.0);
    ImGui::EndTable();
}
