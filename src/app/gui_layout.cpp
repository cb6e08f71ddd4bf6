// The table of first-use window rectangles; the middle of the 1000 x 800 image is kept free.
#include "app/gui_layout.hpp"

#include <imgui.h>

#include <cstring>

namespace {
struct PanelRect {
    const char* title;
    ImVec2 position;
    ImVec2 size;
};

// Left column: scene switching and camera; right column: the current scene's panels.
// The curve editor uses the middle band of the window, so its panels sit at the bottom corners.
const PanelRect PANEL_RECTS[] = {
    {"Scene", {10, 10}, {232, 205}},
    {"Camera", {10, 730}, {232, 60}},
    {"Procedural Modeling", {690, 10}, {300, 300}},
    {"Mesh Color", {690, 318}, {300, 58}},
    {"Fog Color", {690, 384}, {300, 58}},
    {"Geometry/Tessellation Shader", {690, 450}, {300, 200}},
    {"Value Noise", {690, 10}, {300, 330}},
    {"Spline Curves", {10, 590}, {300, 200}},
    {"Curve Types", {690, 590}, {300, 200}},
    {"Shadow Modeling", {690, 10}, {300, 420}},
};
}  // namespace

bool BeginPanel(const char* title) {
    for (const PanelRect& rect : PANEL_RECTS) {
        if (std::strcmp(rect.title, title) != 0) continue;
        ImGui::SetNextWindowPos(rect.position, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize(rect.size, ImGuiCond_FirstUseEver);
        break;
    }
    return ImGui::Begin(title);
}
