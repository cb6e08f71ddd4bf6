// First-use placement of every GUI window, so a fresh start shows them side by side around the image.
#pragma once

#include <imgui.h>

struct PanelRect {
    const char* title;
    ImVec2 position;
    ImVec2 size;
};

// The first-use place of a window, or nullptr for a window without one.
const PanelRect* FindPanelRect(const char* title);

// Gives the window its first-use position and size (an existing imgui.ini still wins), then begins it.
bool BeginPanel(const char* title);
