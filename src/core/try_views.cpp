// The "Try" list: its combo, its caption and the pick it leaves for the application.
#include "core/try_views.hpp"

#include <imgui.h>

#include <algorithm>

#include "core/panel.hpp"
#include "core/text.hpp"

std::optional<TryPick> pendingTryPick;

namespace {
constexpr const char* RESET_CAPTION = "The scene as it starts: pick a view above.";
// The caption always takes two lines, so that the widgets below never move when another view is picked.
constexpr float CAPTION_LINES = 2;
constexpr const char* CODE_LINE = "Code: %s";
}  // namespace

void DrawTryList(TryList& list) {
    const float listTop = ImGui::GetCursorPosY();
    std::vector<const char*> items{TRY_RESET};
    for (const TryView& view : list.views) items.push_back(view.name);
    const int count = static_cast<int>(items.size());
    int item = std::clamp(list.chosen, 0, count - 1);
    const bool scripted = ClaimComboItem(TRY_LABEL, items.data(), count, item);
    // As wide as the window allows beside its label: the views' names are longer than the other widgets'.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize(TRY_LABEL).x -
                            ImGui::GetStyle().ItemInnerSpacing.x);
    // Every view in the open list at once: a scrolled list would hide some of them.
    if (RecordedWidget(TRY_LABEL, ImGui::Combo(TRY_LABEL, &item, items.data(), count, count)) || scripted) {
        pendingTryPick = TryPick{&list, item, scripted};
        // The scene goes back to its start at the end of this frame: a setting applied after the pick in
        // the same frame would be undone with it.
        if (scripted) controlScript.HoldUntilNextFrame();
    }
    const char* caption = list.chosen > 0 ? list.views[list.chosen - 1].caption : RESET_CAPTION;
    const float top = ImGui::GetCursorPosY();
    ImGui::PushTextWrapPos(0.0f);  // at the window's edge: the caption never widens its window
    ImGui::TextDisabled("%s", caption);
    ImGui::PopTextWrapPos();
    ImGui::SetCursorPosY(top + CAPTION_LINES * ImGui::GetTextLineHeight() + ImGui::GetStyle().ItemSpacing.y);
    // The line naming the view's code is always there too (empty without one), for the same reason.
    const char* stageFile = list.chosen > 0 ? list.views[list.chosen - 1].stageFile : nullptr;
    if (stageFile)
        ImGui::TextDisabled(CODE_LINE, stageFile);
    else
        ImGui::NewLine();
    ImGui::Separator();
    ImGui::SetCursorPosY(listTop + TryListHeight());
}

float TryListHeight() {
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    // The list's row, the caption's lines, the code line, the separator's line.
    return ImGui::GetFrameHeight() + spacing + CAPTION_LINES * ImGui::GetTextLineHeight() + spacing +
           ImGui::GetTextLineHeight() + spacing + spacing;
}

const TryView* FindTryView(const TryList& list, const std::string& name) {
    for (const TryView& view : list.views)
        if (SameIgnoringCase(name, view.name)) return &view;
    return nullptr;
}

int TryItemOf(const TryList& list, const TryView& view) {
    return static_cast<int>(&view - list.views.data()) + 1;
}

std::string TryViewLines(const TryList& list) {
    std::string lines;
    for (const TryView& view : list.views)
        lines += std::string("  ") + view.name + ": " + view.caption + "\n";
    return lines;
}
