// The panel helpers every window is built from: first-use placement, clamped widgets, item combos and help
// markers. Every widget here also takes a pending command-line setting for its label ("--set Label=value",
// see control_script.hpp) as if the user had set it, and reports that as a change.
#pragma once

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <cstdint>
#include <string>

// A window's first-use place. Each window's owner (a scene, the application) keeps its own; together they leave
// the middle of the 1000 x 800 image free.
struct PanelRect {
    const char* title;
    ImVec2 position;
    ImVec2 size;
    bool scrolls = false;  // keeps its size and scrolls; every other panel's height follows its widgets
};

// Gives the window its first-use position and size (an existing imgui.ini still wins), then begins it. From its
// second frame on, a window's height follows its widgets (unless the GUI sizes it, AlwaysAutoResize, or it
// scrolls), and it moves up when that would take it below the screen's bottom edge.
bool BeginPanel(const PanelRect& rect, ImGuiWindowFlags flags = 0);
// The same for a window without a first-use place (the GUI places it).
bool BeginPanel(const char* title, ImGuiWindowFlags flags = 0);

// True while the GUI is hidden (the application's hide key): panels are still built, so every setting keeps
// working, but they take no mouse or keyboard input and the application does not draw them.
extern bool panelsHidden;
// The key that hides and shows every window, and the line about it that ends every help marker's text.
constexpr int HIDE_GUI_KEY = GLFW_KEY_F1;
constexpr const char* HIDE_GUI_HELP =
    "F1 hides every window and shows them again (not while typing in a field).";

// Sliders whose typed values (Ctrl+click) are held to the slider's range: values outside it give broken
// meshes, divisions by zero or huge allocations. A setting is held to the range the same way.
bool ClampedSliderFloat(const char* label, float* value, float min, float max);
bool ClampedSliderInt(const char* label, int32_t* value, int32_t min, int32_t max);

// A check box ("on" or "off"), a button ("press"), a number field with three decimals and a colour (three
// numbers from 0 to 1, "R,G,B"); each returns true when the user or a setting changed it (pressed it).
bool PanelCheckbox(const char* label, bool* value);
bool PanelButton(const char* label, const ImVec2& size = ImVec2(0, 0));  // (0, 0): as big as its label
// A button that switches a mode, drawn in the pressed colour while `active` so the mode in force shows; it
// takes settings as PanelButton does.
bool PanelModeButton(const char* label, const ImVec2& size, bool active);
bool PanelInputFloat(const char* label, float* value);
// A text field of any length; a setting gives it its whole value ("--set \"Track File=hills.json\"").
bool PanelInputText(const char* label, std::string* text);
// A tree node ("open" or "closed"); returns true while it is open, and then the caller ends it with TreePop.
bool PanelTreeNode(const char* label, ImGuiTreeNodeFlags flags = 0);
bool PanelColorEdit3(const char* label, float (&colour)[3]);

// Records where the widget just drawn is (widget_layout.hpp) and returns `result`, what the widget returned.
bool RecordedWidget(const char* label, bool result);

// The item a pending setting picks for a combo of `count` items, by its text (case is ignored).
bool ClaimComboItem(const char* label, const char* const* items, int count, int& item);

// A combo whose items are the values 0 .. N - 1 of `value`'s type (an enum or an int). Returns true on every
// pick, the item already chosen included (a setting too); the value is only ever set to one of the items.
template <typename T, int N>
bool ItemCombo(const char* label, T* value, const char* const (&items)[N]) {
    int item = static_cast<int>(*value);
    const bool scripted = ClaimComboItem(label, items, N, item);
    if (!RecordedWidget(label, ImGui::Combo(label, &item, items, N)) && !scripted) return false;
    *value = static_cast<T>(item);
    return true;
}

// A greyed "(?)" on the line of the widget before it (it calls SameLine itself) that shows text, then
// HIDE_GUI_HELP, in a tooltip while hovered, wrapped at this many font sizes (a long text takes a wider
// tooltip, so that it stays within the window's height).
constexpr float HELP_WIDTH_IN_FONT_SIZES = 30;
constexpr float WIDE_HELP_WIDTH_IN_FONT_SIZES = 52;
void HelpMarker(const char* text, float widthInFontSizes = HELP_WIDTH_IN_FONT_SIZES);
