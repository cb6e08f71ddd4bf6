// "(?)" help markers for the panels.
#include "app/help_marker.hpp"

#include <imgui.h>

namespace {
constexpr float TOOLTIP_WIDTH_IN_FONT_SIZES = 30;
}

void HelpMarker(const char* text) {
    ImGui::TextDisabled("(?)");
    if (!ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    // The wrap width follows the font, 390 pixels at size 13; it must be popped before EndTooltip,
    // while the tooltip is still current.
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * TOOLTIP_WIDTH_IN_FONT_SIZES);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}
