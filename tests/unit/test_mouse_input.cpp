// The mouse gate every scene asks before taking a click or drag, and the y-up mouse position.
#include <gtest/gtest.h>
#include <imgui.h>

#include "core/input.hpp"
#include "support/expect_math.hpp"
#include "support/headless_gui.hpp"

namespace {
// One frame with a 300 x 300 window at the top-left corner, the mouse at (x, y) in GUI coordinates and the left
// button as given; returns what the gate says to a scene's update in that frame.
bool GateInFrame(HeadlessGui& gui, float x, float y, bool down) {
    gui.SetMouse(x, y);
    gui.SetButton(0, down);
    gui.NewFrame();
    const bool free = GuiLeavesMouseToScene();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(300, 300));
    ImGui::Begin("panel");
    ImGui::End();
    gui.EndFrame();
    return free;
}
}  // namespace

TEST(MouseGate, TheSceneHasTheMouseWheneverTheGuiDoesNotWantIt) {
    const struct {
        const char* what;
        bool downOverWindow;  // where the left button went down: over the window, else over the canvas
        float x, y;           // where the mouse is when the gate is asked, the button still down
        bool sceneHasIt;
    } cases[] = {
        {"a click over the window", true, 100, 100, false},
        {"a drag that started on the window, now over the canvas", true, 600, 600, false},
        {"a drag that started on the canvas, now over the window", false, 100, 100, true},
        {"a click on the canvas", false, 600, 600, true},
    };
    for (const auto& c : cases) {
        HeadlessGui gui;
        GateInFrame(gui, 600, 600, false);
        GateInFrame(gui, 600, 600, false);  // the window is laid out and known to the GUI
        const float startX = c.downOverWindow ? 100.0f : 600.0f;
        GateInFrame(gui, startX, startX, false);
        EXPECT_EQ(GateInFrame(gui, startX, startX, true), !c.downOverWindow) << c.what << ": the press frame";
        EXPECT_EQ(GateInFrame(gui, c.x, c.y, true), c.sceneHasIt) << c.what;
    }
}

TEST(MouseGate, TheFirstClickOnTheCanvasAfterAClickOnAWindowBelongsToTheScene) {
    HeadlessGui gui;
    GateInFrame(gui, 100, 100, false);
    GateInFrame(gui, 100, 100, false);
    GateInFrame(gui, 100, 100, true);  // the click focuses the window ...
    GateInFrame(gui, 100, 100, false);
    GateInFrame(gui, 600, 600, false);
    ASSERT_TRUE(ImGui::FindWindowByName("panel") == GImGui->NavWindow) << "the window keeps the focus";
    // ... which it keeps until the canvas is clicked; that click is the scene's from its first frame.
    EXPECT_TRUE(GateInFrame(gui, 600, 600, true));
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
