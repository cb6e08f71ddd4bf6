// The table of first-use window rectangles (the middle of the 1000 x 800 image is kept free), the clamped
// sliders and the help marker.
#include "app/core/panel.hpp"

#include <imgui.h>

#include <cstring>

namespace {
constexpr float TOOLTIP_WIDTH_IN_FONT_SIZES = 30;

// Left column: scene switching, camera and small colour pickers; right column: the current scene's panels.
// The curve editor uses the middle band of the window, so its panels sit at the bottom corners.
// "Stats" (every scene) takes the top of the middle column, above every scene's image; "Shader errors" (only
// after a failed reload) the bottom of it.
const PanelRect PANEL_RECTS[] = {
    {"Scene", {10, 10}, {232, 229}},
    {"Camera", {10, 730}, {232, 60}},
    {"Stats", {250, 10}, {412, 162}},
    {"Shader errors", {320, 560}, {360, 230}},
    {"Procedural Modeling", {728, 10}, {262, 408}},
    {"Mesh Color", {10, 246}, {232, 58}},
    {"Fog Color", {10, 312}, {232, 58}},
    {"Geometry/Tessellation Shader", {728, 426}, {262, 212}},
    {"Value Noise", {670, 10}, {320, 300}},
    {"Spline Curves", {10, 590}, {300, 200}},
    {"Curve Types", {690, 590}, {300, 200}},
    {"Shadow Modeling", {690, 10}, {300, 365}},
    {"Final Scene", {728, 10}, {262, 250}},
    {"Hermite Point Info", {728, 268}, {262, 215}},
};
}  // namespace

const PanelRect* FindPanelRect(const char* title) {
    for (const PanelRect& rect : PANEL_RECTS)
        if (std::strcmp(rect.title, title) == 0) return &rect;
    return nullptr;
}

bool BeginPanel(const char* title) {
    if (const PanelRect* rect = FindPanelRect(title)) {
        ImGui::SetNextWindowPos(rect->position, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(rect->size, ImGuiCond_FirstUseEver);
    }
    return ImGui::Begin(title);
}

bool ClampedSliderFloat(const char* label, float* value, float min, float max) {
    return ImGui::SliderFloat(label, value, min, max, "%.3f", ImGuiSliderFlags_AlwaysClamp);
}

bool ClampedSliderInt(const char* label, int32_t* value, int32_t min, int32_t max) {
    return ImGui::SliderInt(label, value, min, max, "%d", ImGuiSliderFlags_AlwaysClamp);
}

void HelpMarker(const char* text) {
    ImGui::SameLine();
    ImGui::TextDisabled("(?)");
    if (!ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * TOOLTIP_WIDTH_IN_FONT_SIZES);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}
