// Settings given on the command line ("--set Label=value") that the panels' widgets apply by their label, as if
// the user had set them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ControlSetting {
    std::string label;  // a widget's label, or "Window/Label" when two windows share the label
    std::string value;
    // Set for a step that is no widget's: it runs at the end of the frame in which it comes first, before any
    // setting after it applies (a "Try" view places the camera once its settings are in). `label` then says
    // what it does, for the messages.
    std::function<void()> run = {};
};

// A step of a list of settings that runs by itself, after the settings before it.
ControlSetting ControlStep(std::string what, std::function<void()> run);

// Splits "Label=value" at the first "="; nothing when either side is empty.
std::optional<ControlSetting> ParseControlSetting(const std::string& text);

enum class ControlKind { Box, Slider, Combo, Button, Number, Colour, Text, TreeNode };

// A list of settings applied one after another in the order given, as a user would set them: each acts on what
// the ones before it left (a button press first resets what it resets). Every scripted widget calls Claim once
// per frame, in the order the widgets are built, with its window, label and what it accepts; only the first
// pending setting can be claimed. So the next setting is applied later in the same frame when its widget
// comes after the one just set (as a user working down a panel), else in the next frame, after the scene's
// update has run on it; a widget claims at most once a frame, so a button given N times is pressed N times,
// one frame each. A frame that applies nothing has shown every control the settings so far can bring (a
// widget that shows only once another is set, as "Coaster Cam" after "Rollercoaster", appears in the frame it
// is set or the next): the first pending setting never takes effect, the script fails naming it, and its
// report lists the controls seen.
// The same list serves the command line and anything that applies a few settings at once: Load starts a
// fresh script.
class ControlScript {
public:
    // Replaces whatever was pending, a failure and the controls seen with these settings, applied in this order.
    void Load(std::vector<ControlSetting> settings);
    bool HasPending() const { return !pending.empty(); }
    // Puts settings before the pending ones (a "Try" view picked by a setting: its settings come next).
    void PutFirst(const std::vector<ControlSetting>& settings);
    // No more settings apply this frame: the one just applied changes the scene at the frame's end.
    void HoldUntilNextFrame() { held = true; }

    // The value to apply now when the first pending setting names this widget (it is then no longer pending).
    // `label` may carry an ImGui "##id" suffix and line breaks; people write it without them, on one line.
    std::optional<std::string> Claim(const char* window, const char* label, ControlKind kind,
                                     const std::string& accepts);
    // The widget could not use the value it claimed; `accepts` says what it takes.
    void Reject(const char* label, const std::string& value, const std::string& accepts);
    // Once after every frame.
    void EndFrame();

    bool Failed() const { return !error.empty(); }
    // What went wrong, then the controls of the scene seen so far, window by window, with what each accepts.
    std::string Report(const std::string& sceneName) const;

private:
    struct Control {
        std::string window;
        std::string label;
        ControlKind kind;
        std::string accepts;
    };

    void Fail(std::string message);
    void FailUnapplied();
    bool RunSteps();

    std::vector<ControlSetting> pending;    // in the order they apply
    std::vector<Control> seen;              // every widget so far, in order of first appearance
    std::vector<Control> seenThisFrame;
    std::vector<ControlSetting> claimedThisFrame;
    std::string error;
    bool active = false;  // settings were loaded and are not all applied and checked yet
    bool held = false;
};

// A widget's label as people write it: without an ImGui "##id" suffix, line breaks as spaces.
std::string ReadableLabel(const char* label);

// The one script of the program, filled from the command line.
extern ControlScript controlScript;
