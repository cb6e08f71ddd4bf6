// The "Try" list at the top of every scene's main window: named views, one a technique, each a short list of
// settings applied through the same path as "--set" and, where the technique needs it, a place for the camera,
// the light and the shown object's turn, so that a newcomer sees each technique at its best in one click.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/control_script.hpp"
#include "render/math.hpp"

// Where a view puts the camera or the light: a place and the angles it looks along (degrees, as mouse look
// keeps them); up is +y.
struct ViewPose {
    Vec3 position;
    float yaw;
    float pitch;
};

struct TryView {
    const char* name;
    const char* caption;  // one line: what to look at
    // The setting that turns the view's technique off again, all else left as the view has it: what the
    // technique adds to the picture is what this setting takes away.
    ControlSetting subject;
    std::vector<ControlSetting> settings;
    // The stage file (in ../Shader/) where the technique it shows lives, or nullptr for one done on the CPU.
    const char* stageFile = nullptr;
    // Applied once the settings are in (a scene button such as "Mapping" or "Grid Mode" puts the camera back
    // at its start), before any setting given after the view.
    std::optional<ViewPose> camera = std::nullopt;
    std::optional<ViewPose> light = std::nullopt;
    std::optional<Vec3> turn = std::nullopt;  // the shown object's angles about x, y and z (radians)
};

// Item 0 of the list is "Reset", the scene as it starts; item i > 0 is views[i - 1].
struct TryList {
    std::vector<TryView> views;
    int chosen = 0;
};


constexpr const char* TRY_LABEL = "Try";
constexpr const char* TRY_RESET = "Reset";

// A pick made this frame (by the user or by a setting "Try=Name"). The application takes it after the frame:
// it returns the scene, the camera and the light to their start, then feeds the view's settings to the
// control script, so nothing of the view shown before is left behind.
struct TryPick {
    TryList* list;
    int item;
    bool bySetting;  // "Try=Name" from the settings, not a click
};
extern std::optional<TryPick> pendingTryPick;

// The "Try" list and the chosen item's caption below it, then a separator.
void DrawTryList(TryList& list);
// The height DrawTryList takes in its window, always the same: the widgets below it never move.
float TryListHeight();

// The view called name (case is ignored), or nullptr.
const TryView* FindTryView(const TryList& list, const std::string& name);
// The item of a view of the list.
int TryItemOf(const TryList& list, const TryView& view);
// The views, one a line: two spaces, the name, ": " and the caption.
std::string TryViewLines(const TryList& list);
