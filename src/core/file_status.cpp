// The file name field and the status line of the panels that save and load.
#include "core/file_status.hpp"

#include <imgui.h>

#include "core/panel.hpp"

namespace {
const ImVec4 FAILED_COLOUR(1.0f, 0.45f, 0.4f, 1.0f);
}

bool FileNameField(const char* label, std::string* name) { return PanelInputText(label, name); }

void ShowFileStatus(const FileStatus& status) {
    if (status.line.empty()) return;
    ImGui::PushTextWrapPos(0.0f);
    if (status.failed)
        ImGui::TextColored(FAILED_COLOUR, "%s", status.line.c_str());
    else
        ImGui::TextUnformatted(status.line.c_str());
    ImGui::PopTextWrapPos();
}
