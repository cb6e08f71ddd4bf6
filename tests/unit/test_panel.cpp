// A fresh start shows every scene's windows side by side, inside the window, clear of the image's middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/panel.hpp"
#include "support/headless_gui.hpp"

namespace {
bool Overlap(const PanelRect& a, const PanelRect& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// The windows each scene shows at once ("Camera" is hidden in the curve editor; "Stats" is in every scene and
// "Shader errors" can appear in any of them).
const std::vector<std::vector<const char*>> SCENE_WINDOWS = {
    {"Scene", "Camera", "Stats", "Shader errors", "Procedural Modeling", "Mesh Color", "Fog Color",
     "Geometry/Tessellation Shader"},
    {"Scene", "Camera", "Stats", "Shader errors", "Value Noise"},
    {"Scene", "Stats", "Shader errors", "Spline Curves", "Curve Types"},
    {"Scene", "Camera", "Stats", "Shader errors", "Shadow Modeling"},
};
}  // namespace

TEST(GuiLayout, NoTwoWindowsOfASceneOverlapAndTheMiddleStaysClear) {
    const PanelRect middle{"middle", {400, 300}, {200, 200}};
    for (const auto& titles : SCENE_WINDOWS) {
        std::vector<const PanelRect*> rects;
        for (const char* title : titles) {
            const PanelRect* rect = FindPanelRect(title);
            ASSERT_NE(rect, nullptr) << title << " has no first-use place";
            EXPECT_GE(rect->position.x, 0) << title;
            EXPECT_GE(rect->position.y, 0) << title;
            EXPECT_LE(rect->position.x + rect->size.x, 1000) << title;
            EXPECT_LE(rect->position.y + rect->size.y, 800) << title;
            EXPECT_FALSE(Overlap(*rect, middle)) << title << " covers the middle of the image";
            rects.push_back(rect);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(*rects[i], *rects[j])) << rects[i]->title << " overlaps " << rects[j]->title;
    }
}

TEST(GuiLayout, UnknownWindowsHaveNoPlace) { EXPECT_EQ(FindPanelRect("Debug##Default"), nullptr); }

// A panel's height follows its widgets: it grows with new lines, shrinks when they go, and a panel near the
// bottom edge moves up rather than reaching below the screen.
TEST(GuiLayout, APanelsHeightFollowsItsWidgetsAndStaysOnTheScreen) {
    HeadlessGui gui;
    const PanelRect* rect = FindPanelRect("Curves File");  // at the bottom of the screen
    ASSERT_NE(rect, nullptr);
    auto frames = [&](int lines) {
        for (int frame = 0; frame < 3; ++frame) {
            gui.NewFrame();
            BeginPanel("Curves File");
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
