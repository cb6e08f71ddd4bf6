// A GUI context without a window, so scene logic can be driven frame by frame in unit tests.
#pragma once

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <map>
#include <string>

#include "support/headless_gui_context.hpp"

// The headless GUI context with the inputs a test sets and a way to find widgets by label.
class HeadlessGui : public HeadlessGuiContext {
public:
    ImGuiIO& Io() { return ImGui::GetIO(); }
    // Mouse position in GUI coordinates (y from the top).
    void SetMouse(float x, float y) { Io().MousePos = ImVec2(x, y); }
    void SetButton(int button, bool down) { Io().MouseDown[button] = down; }
    void SetKey(int glfwKey, bool down) { Io().KeysDown[glfwKey] = down; }

    // Moves the mouse over `window` in small steps, running `frame` (one whole frame of the code that builds
    // the window, NewFrame to EndFrame) at each, until the widget `label` is hovered; returns that spot in
    // GUI coordinates. The items of an open combo list (window "##Combo_00") take their index as an extra
    // ID scope: pass it as `item`. Finding by label keeps the tests free of pixel positions. A spot found
    // before is tried first (one frame), so finding a widget again is cheap even when frames are not.
    ImVec2 FindWidget(const std::function<void()>& frame, const char* window, const char* label, int item = -1) {
        frame();
        frame();  // a new popup sizes itself to its items in its first frame, unseen
        ImGuiWindow* found = ImGui::FindWindowByName(window);
        if (found == nullptr) {
            ADD_FAILURE() << window << " not open";
            return {-1, -1};
        }
        const ImGuiID scope = item < 0 ? found->IDStack.back() : found->GetID(item);
        const ImGuiID id = ImHashStr(label, 0, scope);
        const std::string key = std::string(window) + "/" + label + "/" + std::to_string(item);
        const auto known = foundSpots.find(key);
        if (known != foundSpots.end() && Hovers(frame, known->second, id)) return known->second;
        const ImRect area = found->Rect();
        for (float y = area.Min.y + 2; y < area.Max.y; y += 3)
            for (float x = area.Min.x + 8; x < area.Max.x; x += 40)
                if (Hovers(frame, {x, y}, id)) return foundSpots[key] = {x, y};
        ADD_FAILURE() << label << " not found in " << window;
        return {-1, -1};
    }

    // Finds the widget, then presses and releases the left button over it, one frame each.
    void ClickWidget(const std::function<void()>& frame, const char* window, const char* label, int item = -1) {
        const ImVec2 at = FindWidget(frame, window, label, item);
        SetMouse(at.x, at.y);
        SetButton(0, true);
        frame();
        SetButton(0, false);
        frame();
    }

private:
    bool Hovers(const std::function<void()>& frame, ImVec2 spot, ImGuiID id) {
        SetMouse(spot.x, spot.y);
        frame();
        return GImGui->HoveredId == id;
    }

    std::map<std::string, ImVec2> foundSpots;
};
