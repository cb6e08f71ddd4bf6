// The key that hides every window: a press hides them and the next shows them, hidden windows take no clicks,
// and the key is ignored while a text field has the keyboard.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app/workbench.hpp"
#include "core/panel.hpp"
#include "support/headless_gui.hpp"

namespace {
class HideGui : public ::testing::Test {
protected:
    void SetUp() override { panelsHidden = false; }
    void TearDown() override { panelsHidden = false; }

    // One frame: the hide key as given, then a panel with a button and a text field.
    void Frame(bool hideKeyDown) {
        gui.SetKey(HIDE_GUI_KEY, hideKeyDown);
        gui.NewFrame();
        bench.ApplyHideGuiKey();
        BeginPanel("Panel");
        if (ImGui::Button("Press")) ++presses;
        ImGui::InputText("Field", text, sizeof text);
        ImGui::End();
        gui.EndFrame();
    }
    void TapHideKey() {
        Frame(true);
        Frame(false);
    }
    void ClickWidget(const char* label) {
        gui.ClickWidget([&] { Frame(false); }, "Panel", label);
    }

    HeadlessGui gui;
    Workbench bench;
    int presses = 0;
    char text[16] = "";
};
}  // namespace

TEST_F(HideGui, EachTapHidesOrShowsAndHiddenWindowsTakeNoClicks) {
    ClickWidget("Press");
    EXPECT_EQ(presses, 1);
    const ImVec2 button = gui.FindWidget([&] { Frame(false); }, "Panel", "Press");

    Frame(true);
    EXPECT_TRUE(panelsHidden);
    Frame(true);  // held down: still one press
    EXPECT_TRUE(panelsHidden);
    Frame(false);
    gui.SetMouse(button.x, button.y);
    gui.SetButton(0, true);
    Frame(false);
    gui.SetButton(0, false);
    Frame(false);
    EXPECT_EQ(presses, 1) << "a hidden button was pressed";
    EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse) << "the mouse belongs to the scene";

    TapHideKey();
    EXPECT_FALSE(panelsHidden);
    ClickWidget("Press");
    EXPECT_EQ(presses, 2);
}

TEST_F(HideGui, TheKeyIsIgnoredWhileATextFieldHasTheKeyboard) {
    ClickWidget("Field");
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    TapHideKey();
    EXPECT_FALSE(panelsHidden);
}
