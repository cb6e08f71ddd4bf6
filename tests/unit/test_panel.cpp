// A fresh start shows every scene's windows side by side, inside the window, clear of the image's middle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scene_table.hpp"
#include "app/window_places.hpp"
#include "core/control_script.hpp"
#include "core/panel.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "scenes/final/final_scene.hpp"
#include "support/headless_gui.hpp"

namespace {
bool Overlap(const PanelRect& a, const PanelRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

const PanelRect* Find(const std::vector<PanelRect>& rects, const char* title) {
    for (const PanelRect& rect : rects)
        if (std::string(rect.title) == title) return &rect;
    return nullptr;
}

// The windows a scene can show at once: its own and the application's ("Camera" hidden in the curve editor;
// "Stats" in every scene, "Shader errors" in any of them).
std::vector<PanelRect> WindowsOf(SceneButton button) {
    Scene* scene = SceneOf(button);
    std::vector<PanelRect> rects = scene->PanelRects();
    for (const PanelRect& rect : AppPanelRects())
        if (scene->UsesCamera() || std::string(rect.title) != CAMERA_WINDOW_RECT.title) rects.push_back(rect);
    return rects;
}

// "Shader errors" shows only after a failed reload, and may then cover the curve editor's file window, both
// below the middle; "Shaders", shown when asked for, covers the Model scene's small colour pickers beside it.
bool MayOverlap(const PanelRect& a, const PanelRect& b) {
    for (const auto& [first, second] : {std::pair<std::string, std::string>{"Curves File", "Shader errors"},
                                        {"Shaders", "Mesh Color"}, {"Shaders", "Fog Color"}})
        if ((a.title == first && b.title == second) || (a.title == second && b.title == first)) return true;
    return false;
}

const SceneButton BUTTONS[] = {SceneButton::Model, SceneButton::Noise, SceneButton::Curve, SceneButton::Shadow,
                               SceneButton::Final};
}  // namespace

TEST(GuiLayout, NoTwoWindowsOfASceneOverlapAndTheMiddleStaysClear) {
    const PanelRect middle{"middle", {400, 300}, {200, 200}};
    for (SceneButton button : BUTTONS) {
        const std::vector<PanelRect> rects = WindowsOf(button);
        EXPECT_GT(rects.size(), AppPanelRects().size() - 1) << ButtonLabel(button) << " places none of its windows";
        for (const PanelRect& rect : rects) {
            EXPECT_GE(rect.position.x, 0) << rect.title;
            EXPECT_GE(rect.position.y, 0) << rect.title;
            EXPECT_LE(rect.position.x + rect.size.x, 1000) << rect.title;
            EXPECT_LE(rect.position.y + rect.size.y, 800) << rect.title;
            EXPECT_FALSE(Overlap(rect, middle)) << rect.title << " covers the middle of the image";
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_TRUE(MayOverlap(rects[i], rects[j]) || !Overlap(rects[i], rects[j])) << rects[i].title << " overlaps " << rects[j].title;
    }
}

// A panel's height follows its widgets: it grows with new lines, shrinks when they go, and a panel near the
// bottom edge moves up rather than reaching below the screen.
TEST(GuiLayout, APanelsHeightFollowsItsWidgetsAndStaysOnTheScreen) {
    HeadlessGui gui;
    const std::vector<PanelRect> curveWindows = SceneOf(SceneButton::Curve)->PanelRects();
    const PanelRect* rect = Find(curveWindows, "Curves File");  // at the bottom of the screen
    ASSERT_NE(rect, nullptr);
    auto frames = [&](int lines) {
        for (int frame = 0; frame < 3; ++frame) {
            gui.NewFrame();
            BeginPanel(*rect);
            for (int line = 0; line < lines; ++line) ImGui::Text("line %d", line);
            ImGui::End();
            gui.EndFrame();
        }
        return ImGui::FindWindowByName("Curves File");
    };
    const ImGuiWindow* window = frames(2);
    const float shortHeight = window->Size.y;
    EXPECT_LT(shortHeight, rect->size.y) << "two lines need less than the first-use height";
    EXPECT_EQ(window->Pos.y, rect->position.y);

    window = frames(12);
    EXPECT_GT(window->Size.y, shortHeight + 10 * ImGui::GetTextLineHeight());
    EXPECT_FALSE(window->ScrollbarY);
    EXPECT_LE(window->Pos.y + window->Size.y, 800.0f) << "reaches below the screen";
    EXPECT_EQ(window->Size.x, rect->size.x) << "the width stays";

    window = frames(2);
    EXPECT_EQ(window->Size.y, shortHeight);
}

// The file name fields take a setting like every other widget: the whole text, spaces and all, named by the
// field's label or by "Window/Label"; the scene then saves to and loads from that name.
TEST(PanelWidgets, FileNameFieldsTakeTheirWholeTextFromASetting) {
    const struct {
        ControlSetting setting;
        std::function<void()> draw;
        std::function<std::string()> field;
    } cases[] = {
        {{"Curves File/File Name", "my curves.json"}, [] { curveScene.DrawPanels(); },
         [] { return curveScene.curvesFile; }},
        {{"Track File", "hills/track 2.json"},
         [] {
             finalScene.rollercoaster = true;  // the field shows with the coaster
             finalScene.DrawPanels();
         },
         [] { return finalScene.trackFile; }},
    };
    for (const auto& c : cases) {
        HeadlessGui gui;
        const std::string before = c.field();
        controlScript = ControlScript();
        controlScript.Load({c.setting});
        gui.NewFrame();
        c.draw();
        gui.EndFrame();
        controlScript.EndFrame();
        EXPECT_FALSE(controlScript.HasPending()) << c.setting.label;
        EXPECT_FALSE(controlScript.Failed()) << controlScript.Report("Test");
        EXPECT_EQ(c.field(), c.setting.value);
        controlScript = ControlScript();
        EXPECT_NE(before, c.setting.value);
    }
    curveScene.curvesFile = DEFAULT_CURVES_FILE;
    finalScene.trackFile = DEFAULT_TRACK_FILE;
    finalScene.rollercoaster = false;
}
