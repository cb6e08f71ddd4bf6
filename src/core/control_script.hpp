// Settings given on the command line ("--set Label=value") that the panels' widgets apply by their label, as if
// the user had set them.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ControlSetting {
    std::string label;  // a widget's label, or "Window/Label" when two windows share the label
    std::string value;
};

// Splits "Label=value" at the first "="; nothing when either side is empty.
std::optional<ControlSetting> ParseControlSetting(const std::string& text);

enum class ControlKind { Box, Slider, Combo, Button, Number, Colour };

// The pending settings and the widgets seen so far. Every scripted widget calls Claim once per frame with its
// window, label and what it accepts; a setting stays pending until its widget appears (some appear only after
// another setting, as "Coaster Cam" after "Rollercoaster"). After a frame that applied no setting nothing new
// can appear, so whatever is still pending names no control: the script fails and its report lists the
// controls seen.
class ControlScript {
public:
    void Load(std::vector<ControlSetting> settings);
    bool HasPending() const { return !pending.empty(); }

    // The value to apply now when a pending setting names this widget (it is then no longer pending).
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

    std::vector<ControlSetting> pending;
    std::vector<Control> seen;              // every widget so far, in order of first appearance
    std::vector<Control> seenThisFrame;
    std::vector<ControlSetting> claimedThisFrame;
    std::string error;
    bool active = false;  // settings were loaded and are not all applied and checked yet
};

// A widget's label as people write it: without an ImGui "##id" suffix, line breaks as spaces.
std::string ReadableLabel(const char* label);

// The one script of the program, filled from the command line.
extern ControlScript controlScript;
