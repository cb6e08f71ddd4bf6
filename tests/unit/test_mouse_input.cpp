// The mouse gate every scene asks before taking a click or drag, and the y-up mouse position.
#include <gtest/gtest.h>
#include <imgui.h>

#include "core/input.hpp"
#include "support/expect_math.hpp"
#include "support/headless_gui.hpp"

namespace {
// One frame with a 300 x 300 window at the top-left corner (focused when asked), the mouse at (x, y) in GUI
// coordinates; returns what the gate says at the end of the frame, as a scene's update would see it next.
bool GateAfterFrame(HeadlessGui& gui, float x, float y, bool focusWindow) {
    gui.SetMouse(x, y);
    gui.NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(300, 300));
    if (focusWindow) ImGui::SetNextWindowFocus();
    ImGui::Begin("panel");
    ImGui::End();
    const bool free = GuiLeavesMouseToScene();
    gui.EndFrame();
    return free;
}
}  // namespace

TEST(MouseGate, TheSceneHasTheMouseOnlyWhenNoWindowIsHoveredOrFocused) {
    HeadlessGui gui;
    // A click on the empty canvas clears the focus a new window takes when it first appears.
    for (bool down : {false, true, false}) {
        gui.SetButton(0, down);
        GateAfterFrame(gui, 600, 600, false);
    }

    EXPECT_TRUE(GateAfterFrame(gui, 600, 600, false)) << "empty canvas";
    EXPECT_FALSE(GateAfterFrame(gui, 100, 100, false)) << "over the window";
    EXPECT_FALSE(GateAfterFrame(gui, 600, 600, true)) << "a window has focus";
}

TEST(MouseGate, PositionIsMeasuredUpFromTheBottomEdge) {
    HeadlessGui gui;
    gui.SetMouse(0, 0);
    gui.NewFrame();
    ExpectVecEq(MousePixelsYUp(), {0, 800}, "top-left corner");
    gui.EndFrame();
    gui.SetMouse(250, 800);
    gui.NewFrame();
    ExpectVecEq(MousePixelsYUp(), {250, 0}, "bottom edge");
    gui.EndFrame();
}
