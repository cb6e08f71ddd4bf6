// Test seam: where each panel widget was drawn, so window tests click a widget where the program put it rather
// than at a position copied by hand. Off unless a test asks for it (VORLO_LAYOUT_FILE, see frame_report.hpp).
#pragma once

#include <string>
#include <vector>

struct WidgetRect {
    std::string window;
    std::string label;  // as people write it: no "##id" suffix, line breaks as spaces
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels, y from the top; a slider or list without its label
};

class WidgetLayout {
public:
    bool recording = false;

    // The widget the GUI drew last, by its label; does nothing while not recording.
    void Record(const char* label);
    // The widgets recorded since the last call, in the order they were drawn; the next list starts empty.
    std::vector<WidgetRect> Take();

private:
    std::vector<WidgetRect> widgets;
};

// "window<TAB>label<TAB>x y w h", one widget a line; tabs because labels and titles hold spaces.
std::string LayoutLines(const std::vector<WidgetRect>& widgets);

// The one layout of the program, filled by the panel widgets and the scene buttons.
extern WidgetLayout widgetLayout;
