// Records the rectangle of each widget right after the GUI lays it out: the part that takes a click.
#include "core/widget_layout.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/control_script.hpp"

WidgetLayout widgetLayout;

void WidgetLayout::Record(const char* label) {
    if (!recording) return;
    // The part that takes a click: a slider's or a list's frame without its label; a box with its label.
    const ImRect& rect = GImGui->LastItemData.NavRect;
    widgets.push_back({ImGui::GetCurrentWindowRead()->Name, ReadableLabel(label), rect.Min.x, rect.Min.y,
                       rect.GetWidth(), rect.GetHeight()});
}

std::vector<WidgetRect> WidgetLayout::Take() {
    return std::exchange(widgets, {});
}

std::string LayoutLines(const std::vector<WidgetRect>& widgets) {
    std::string text;
    for (const WidgetRect& widget : widgets) {
        char rect[96];
        std::snprintf(rect, sizeof rect, "%.0f %.0f %.0f %.0f", std::floor(widget.x), std::floor(widget.y),
                      std::round(widget.width), std::round(widget.height));
        text += widget.window + "\t" + widget.label + "\t" + rect + "\n";
    }
    return text;
}
