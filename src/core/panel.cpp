// Windows begun at their first-use places, the clamped sliders, the help marker, and the panel widgets that
// take command-line settings by their label.
//
// Contents: window places -- reading settings -- widgets -- help marker
//
// Every widget here also records where it was drawn (widget_layout.hpp), for the window tests.
#include "core/panel.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/control_script.hpp"
#include "core/text.hpp"
#include "core/widget_layout.hpp"

// ---- window places -------------------------------------------------------------------------

bool panelsHidden = false;

namespace {
// The window's height follows its widgets as they were last laid out (a slider that appears, a status line
// that wraps), so no button moves out of sight behind a scrollbar; its width stays what the user made it. A
// window that would then reach below the screen moves up until it fits.
void FitHeightToWidgets(const char* title) {
    ImGuiWindow* window = ImGui::FindWindowByName(title);
    if (window == nullptr || window->Collapsed) return;  // not laid out yet, or only its title bar shows
    const float height = ImGui::CalcWindowNextAutoFitSize(window).y;
    const float screenHeight = ImGui::GetIO().DisplaySize.y;
    if (window->Pos.y + height > screenHeight)
        ImGui::SetNextWindowPos(ImVec2(window->Pos.x, std::max(0.0f, screenHeight - height)));
    ImGui::SetNextWindowSize(ImVec2(window->SizeFull.x, height));
}
}  // namespace

namespace {
bool BeginSizedPanel(const char* title, ImGuiWindowFlags flags, bool scrolls) {
    const bool sizedByGui = (flags & ImGuiWindowFlags_AlwaysAutoResize) != 0;
    if (!sizedByGui && !scrolls) FitHeightToWidgets(title);
    // A hidden window must not catch a click meant for the scene, nor press a widget nobody sees.
    if (panelsHidden) flags |= ImGuiWindowFlags_NoInputs;
    return ImGui::Begin(title, nullptr, flags);
}
}  // namespace

bool BeginPanel(const PanelRect& rect, ImGuiWindowFlags flags) {
    ImGui::SetNextWindowPos(rect.position, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(rect.size, ImGuiCond_FirstUseEver);
    return BeginSizedPanel(rect.title, flags, rect.scrolls);
}

bool BeginPanel(const char* title, ImGuiWindowFlags flags) { return BeginSizedPanel(title, flags, false); }

// ---- reading settings ------------------------------------------------------------------

namespace {
constexpr const char* BOX_VALUES = "on or off";
constexpr const char* PRESS = "press";
constexpr const char* COLOUR_VALUES = "R,G,B, three numbers from 0 to 1";
constexpr const char* NODE_VALUES = "open or closed";

// The pending setting for this widget of the window being built, if any.
std::optional<std::string> ClaimInThisWindow(const char* label, ControlKind kind, const std::string& accepts) {
    return controlScript.Claim(ImGui::GetCurrentWindowRead()->Name, label, kind, accepts);
}

// The whole text as a finite number, or nothing ("2x", "", "nan" are not numbers).
std::optional<double> Number(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Range(const char* whole, double min, double max) {
    char text[96];
    std::snprintf(text, sizeof text, "%s from %g to %g", whole, min, max);
    return text;
}

// Sets *value from a claimed setting held to [min, max]; true when that changed it.
template <typename T>
bool ApplyNumber(const char* label, T* value, T min, T max, bool whole) {
    const std::string accepts = Range(whole ? "a whole number" : "a number", min, max);
    const std::optional<std::string> text = ClaimInThisWindow(label, ControlKind::Slider, accepts);
    if (!text) return false;
    const std::optional<double> number = Number(*text);
    if (!number || (whole && std::floor(*number) != *number)) {
        controlScript.Reject(label, *text, accepts);
        return false;
    }
    const T held = static_cast<T>(std::clamp(*number, static_cast<double>(min), static_cast<double>(max)));
    const bool changed = held != *value;
    *value = held;
    return changed;
}
}  // namespace

bool ClaimComboItem(const char* label, const char* const* items, int count, int& item) {
    std::string accepts = "one of ";
    for (int i = 0; i < count; ++i) accepts += std::string(i ? ", " : "") + items[i];
    const std::optional<std::string> text = ClaimInThisWindow(label, ControlKind::Combo, accepts);
    if (!text) return false;
    for (int i = 0; i < count; ++i)
        if (SameIgnoringCase(*text, items[i])) {
            item = i;
            return true;
        }
    controlScript.Reject(label, *text, accepts);
    return false;
}

// ---- widgets -----------------------------------------------------------------------------

bool RecordedWidget(const char* label, bool result) {
    widgetLayout.Record(label);
    return result;
}

bool ClampedSliderFloat(const char* label, float* value, float min, float max) {
    const bool scripted = ApplyNumber(label, value, min, max, false);
    return RecordedWidget(label, ImGui::SliderFloat(label, value, min, max, "%.3f", ImGuiSliderFlags_AlwaysClamp)) ||
           scripted;
}

bool ClampedSliderInt(const char* label, int32_t* value, int32_t min, int32_t max) {
    const bool scripted = ApplyNumber(label, value, min, max, true);
    return RecordedWidget(label, ImGui::SliderInt(label, value, min, max, "%d", ImGuiSliderFlags_AlwaysClamp)) ||
           scripted;
}

bool PanelCheckbox(const char* label, bool* value) {
    bool scripted = false;
    if (const std::optional<std::string> text = ClaimInThisWindow(label, ControlKind::Box, BOX_VALUES)) {
        if (*text == "on" || *text == "off") {
            scripted = *value != (*text == "on");
            *value = *text == "on";
        } else {
            controlScript.Reject(label, *text, BOX_VALUES);
        }
    }
    return RecordedWidget(label, ImGui::Checkbox(label, value)) || scripted;
}

bool PanelButton(const char* label, const ImVec2& size) {
    bool scripted = false;
    if (const std::optional<std::string> text = ClaimInThisWindow(label, ControlKind::Button, PRESS)) {
        scripted = *text == PRESS;
        if (!scripted) controlScript.Reject(label, *text, PRESS);
    }
    return RecordedWidget(label, ImGui::Button(label, size)) || scripted;
}

bool PanelModeButton(const char* label, const ImVec2& size, bool active) {
    if (!active) return PanelButton(label, size);
    const ImVec4 pressed = ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive);
    ImGui::PushStyleColor(ImGuiCol_Button, pressed);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, pressed);
    const bool clicked = PanelButton(label, size);
    ImGui::PopStyleColor(2);
    return clicked;
}

bool PanelInputFloat(const char* label, float* value) {
    bool scripted = false;
    if (const std::optional<std::string> text = ClaimInThisWindow(label, ControlKind::Number, "a number")) {
        const std::optional<double> number = Number(*text);
        if (number && std::isfinite(static_cast<float>(*number))) {
            scripted = static_cast<float>(*number) != *value;
            *value = static_cast<float>(*number);
        } else {
            controlScript.Reject(label, *text, "a number");
        }
    }
    return RecordedWidget(label, ImGui::InputFloat(label, value, 0.0f, 0.0f, "%.3f", 0)) || scripted;
}

bool PanelInputText(const char* label, std::string* text) {
    bool scripted = false;
    if (const std::optional<std::string> value = ClaimInThisWindow(label, ControlKind::Text, "any text")) {
        scripted = *value != *text;
        *text = *value;
    }
    return RecordedWidget(label, ImGui::InputText(label, text)) || scripted;
}

bool PanelTreeNode(const char* label, ImGuiTreeNodeFlags flags) {
    if (const std::optional<std::string> text = ClaimInThisWindow(label, ControlKind::TreeNode, NODE_VALUES)) {
        if (*text == "open" || *text == "closed")
            ImGui::SetNextItemOpen(*text == "open");
        else
            controlScript.Reject(label, *text, NODE_VALUES);
    }
    return RecordedWidget(label, ImGui::TreeNodeEx(label, flags));
}

bool PanelColorEdit3(const char* label, float (&colour)[3]) {
    bool scripted = false;
    if (const std::optional<std::string> text = ClaimInThisWindow(label, ControlKind::Colour, COLOUR_VALUES)) {
        float parsed[3];
        char extra = 0;
        if (std::sscanf(text->c_str(), "%f,%f,%f%c", &parsed[0], &parsed[1], &parsed[2], &extra) == 3 &&
            std::all_of(parsed, parsed + 3, [](float v) { return std::isfinite(v); })) {
            for (int i = 0; i < 3; ++i) {
                const float held = std::clamp(parsed[i], 0.0f, 1.0f);
                scripted = scripted || held != colour[i];
                colour[i] = held;
            }
        } else {
            controlScript.Reject(label, *text, COLOUR_VALUES);
        }
    }
    return RecordedWidget(label, ImGui::ColorEdit3(label, colour, 0)) || scripted;
}

// ---- help marker ---------------------------------------------------------------------------

void HelpMarker(const char* text, float widthInFontSizes) {
    ImGui::SameLine();
    ImGui::TextDisabled("(?)");
    if (!ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * widthInFontSizes);
    ImGui::TextUnformatted(text);
    ImGui::Separator();
    ImGui::TextUnformatted(HIDE_GUI_HELP);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}
