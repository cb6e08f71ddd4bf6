// The panel helpers every window is built from: first-use placement, clamped widgets, item combos and help
// markers.
#pragma once

#include <imgui.h>

#include <cstdint>

struct PanelRect {
    const char* title;
    ImVec2 position;
    ImVec2 size;
};

// The first-use place of a window, or nullptr for a window without one.
const PanelRect* FindPanelRect(const char* title);

// Gives the window its first-use position and size (an existing imgui.ini still wins), then begins it.
bool BeginPanel(const char* title);

// Sliders whose typed values (Ctrl+click) are held to the slider's range: values outside it give broken
// meshes, divisions by zero or huge allocations.
bool ClampedSliderFloat(const char* label, float* value, float min, float max);
bool ClampedSliderInt(const char* label, int32_t* value, int32_t min, int32_t max);

// A combo whose items are the values 0 .. N - 1 of `value`'s type (an enum or an int). Returns true on every
// pick, the item already chosen included; the value is only ever set to one of the items.
template <typename T, int N>
bool ItemCombo(const char* label, T* value, const char* const (&items)[N]) {
    int item = static_cast<int>(*value);
    if (!ImGui::Combo(label, &item, items, N)) return false;
    *value = static_cast<T>(item);
    return true;
}

// A greyed "(?)" on the line of the widget before it (it calls SameLine itself) that shows text in a tooltip
// while hovered.
void HelpMarker(const char* text);
