// The "Shaders" list with its uniform read-back, and the source windows it opens.
#include "app/shaders_window.hpp"

#include <imgui.h>

#include <cfloat>
#include <filesystem>

#include "app/window_places.hpp"
#include "core/panel.hpp"
#include "render/program_draws.hpp"
#include "render/uniform_values.hpp"

namespace {
// From below the "Scene" window to above the "Camera" window.
constexpr float SHADERS_MAX_HEIGHT = 420;

const char* const SHADERS_HELP =
    "The programs this scene drew in the last frame, in the order they first drew, with what each draws here "
    "and how many draw calls it made.\n"
    "Each button opens a stage file of the program: the code with line numbers, the lines of the last compile "
    "error marked. Tick \"Edit\" there, change the code and press \"Save\" (or Ctrl+S): with \"Reload on save\" "
    "(in \"Stats\") the picture changes within a second; a mistake keeps the last good program drawing and "
    "marks the line.\n"
    "Open a program's node to see its active uniforms with the values the program holds now, as the scene "
    "last set them (read back from the driver only while the node is open).";

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The messages of the last reload's failures that name a file and a line.
std::vector<CompileMessage> FailureMessages(const std::vector<ShaderFailure>& failures) {
    std::vector<CompileMessage> messages;
    for (const ShaderFailure& failure : failures)
        for (const CompileMessage& message : ParseCompileLog(failure.log)) messages.push_back(message);
    return messages;
}
}  // namespace

void ShadersWindow::BeginFrame() {
    programDraws.StartFrame();
    programDraws.recording = visible;
}

void ShadersWindow::Draw(const Scene* scene, const std::vector<ShaderFailure>& failures) {
    if (visible) DrawList(scene);
    const std::vector<CompileMessage> messages = FailureMessages(failures);
    std::string included;
    for (auto& [path, source] : sources) {
        const std::string pressed = source->Draw(messages);
        if (!pressed.empty()) included = pressed;
    }
    if (!included.empty()) OpenSource(included);  // after the loop: it may add a window to the map
}

void ShadersWindow::OpenSource(const std::string& path, int line) {
    auto found = sources.find(path);
    if (found == sources.end()) found = sources.emplace(path, std::make_unique<SourceWindow>(path)).first;
    found->second->Open(line);
}

bool ShadersWindow::HoldCloseForUnsavedEdits() {
    if (closeHeld) return false;
    for (auto& [path, source] : sources)
        if (source->HasUnsavedEdits()) {
            closeHeld = true;
            source->WarnOfClose();
        }
    return closeHeld;
}

const SourceWindow* ShadersWindow::FindSource(const std::string& path) const {
    const auto found = sources.find(path);
    return found == sources.end() || !found->second->IsOpen() ? nullptr : found->second.get();
}

void ShadersWindow::DrawList(const Scene* scene) {
    // A program's uniforms make a long list: beyond this height the window scrolls.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(FLT_MAX, SHADERS_MAX_HEIGHT));
    if (!BeginPanel(SHADERS_WINDOW_RECT)) {
        ImGui::End();
        return;
    }
    ImGui::TextUnformatted("Drawn in the last frame:");
    HelpMarker(SHADERS_HELP);
    for (const ProgramDraws& entry : programDraws.Frame()) {
        ImGui::Separator();
        const char* name = ProgramName(entry.program);
        const bool open = PanelTreeNode(name);
        ImGui::SameLine();
        ImGui::TextDisabled("%d draw%s", entry.draws, entry.draws == 1 ? "" : "s");
        const char* purpose = scene ? scene->ProgramPurpose(static_cast<ProgramId>(entry.program)) : nullptr;
        if (purpose) {
            ImGui::PushTextWrapPos(0);
            ImGui::TextUnformatted(purpose);
            ImGui::PopTextWrapPos();
        }
        ImGui::PushID(name);
        const std::vector<std::string> files = ProgramStageFiles(entry.program);
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string label = FileName(files[i]);
            if (i > 0) {
                ImGui::SameLine();
                // The next line when the button would not fit.
                const float width = ImGui::CalcTextSize(label.c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
                if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
            }
            if (PanelButton(label.c_str())) OpenSource(files[i]);
        }
        ImGui::PopID();
        if (open) {
            DrawUniforms(entry.program);
            ImGui::TreePop();
        }
    }
    if (programDraws.Frame().empty()) ImGui::TextDisabled("(the list fills from the next frame on)");
    ImGui::End();
}

// Read back from the driver each frame the node is open: the values the program holds after the frame's draws.
void ShadersWindow::DrawUniforms(unsigned program) {
    const std::vector<UniformValue> values = ReadUniformValues(shaderPrograms.GetHandle(program));
    if (values.empty()) {
        ImGui::TextDisabled("no active uniforms");
        return;
    }
    // The name with its type below it, then the value: narrow enough for the window's first width.
    if (!ImGui::BeginTable("uniforms", 2, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg)) return;
    for (const UniformValue& value : values) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(value.name.c_str());
        ImGui::TextDisabled("%s", value.type.c_str());
        ImGui::TableNextColumn();
        for (const std::string& line : UniformValueLines(value)) ImGui::TextUnformatted(line.c_str());
    }
    ImGui::EndTable();
}
