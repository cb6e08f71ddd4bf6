// Matching pending settings to widgets by label, and the report of what could not be matched.
#include "core/control_script.hpp"

#include <algorithm>

ControlScript controlScript;

namespace {
const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Box: return "box";
        case ControlKind::Slider: return "slider";
        case ControlKind::Combo: return "list";
        case ControlKind::Button: return "button";
        case ControlKind::Number: return "number";
        case ControlKind::Colour: return "colour";
    }
    return "control";
}
}  // namespace

std::optional<ControlSetting> ParseControlSetting(const std::string& text) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) return std::nullopt;
    return ControlSetting{text.substr(0, equals), text.substr(equals + 1)};
}

std::string ReadableLabel(const char* label) {
    std::string text(label);
    const size_t id = text.find("##");
    if (id != std::string::npos) text.erase(id);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void ControlScript::Load(std::vector<ControlSetting> settings) {
    pending.clear();
    active = !settings.empty();
    // A label given twice: the last value wins, as on any command line.
    for (ControlSetting& setting : settings) {
        pending.erase(std::remove_if(pending.begin(), pending.end(),
                                     [&](const ControlSetting& p) { return p.label == setting.label; }),
                      pending.end());
        pending.push_back(std::move(setting));
    }
}

std::optional<std::string> ControlScript::Claim(const char* window, const char* rawLabel, ControlKind kind,
                                                const std::string& accepts) {
    if (!active) return std::nullopt;
    const std::string label = ReadableLabel(rawLabel);
    const std::string qualified = std::string(window) + "/" + label;
    seenThisFrame.push_back({window, label, kind, accepts});
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->label != label && it->label != qualified) continue;
        ControlSetting setting = *it;
        pending.erase(it);
        claimedThisFrame.push_back(setting);
        return setting.value;
    }
    return std::nullopt;
}

void ControlScript::Reject(const char* label, const std::string& value, const std::string& accepts) {
    Fail("--set \"" + ReadableLabel(label) + "=" + value + "\": " + ReadableLabel(label) + " takes " + accepts);
}

void ControlScript::EndFrame() {
    if (!active) return;
    for (const Control& control : seenThisFrame) {
        const bool known = std::any_of(seen.begin(), seen.end(), [&](const Control& c) {
            return c.window == control.window && c.label == control.label;
        });
        if (!known) seen.push_back(control);
    }
    // A label two windows share must name its window; which one it reached would be chance.
    for (const ControlSetting& setting : claimedThisFrame) {
        std::vector<std::string> windows;
        for (const Control& control : seenThisFrame)
            if (control.label == setting.label &&
                std::find(windows.begin(), windows.end(), control.window) == windows.end())
                windows.push_back(control.window);
        if (windows.size() > 1)
            Fail("--set \"" + setting.label + "=" + setting.value + "\": \"" + setting.label +
                 "\" is in two windows; write \"" + windows[0] + "/" + setting.label + "\" or \"" + windows[1] + "/" +
                 setting.label + "\"");
    }
    if (!pending.empty() && claimedThisFrame.empty() && !Failed()) {
        std::string labels;
        for (const ControlSetting& setting : pending) labels += (labels.empty() ? "\"" : ", \"") + setting.label + "\"";
        Fail("--set: no control " + labels);
    }
    seenThisFrame.clear();
    claimedThisFrame.clear();
    // Every setting applied and checked: the widgets need not report any more.
    if (pending.empty() || Failed()) active = false;
}

void ControlScript::Fail(std::string message) {
    if (error.empty()) error = std::move(message);
}

std::string ControlScript::Report(const std::string& sceneName) const {
    std::string report = error + "\nThe controls of the " + sceneName + " scene:\n";
    std::string window;
    for (const Control& control : seen) {
        if (control.window != window) {
            window = control.window;
            report += "  " + window + ":\n";
        }
        std::string line = "    " + control.label;
        if (line.size() < 26) line.resize(26, ' ');
        report += line + "  " + KindName(control.kind) + ": " + control.accepts + "\n";
    }
    if (seen.empty()) report += "  (none)\n";
    report += "Some controls appear only once another is set (\"Coaster Cam\" after \"Rollercoaster=on\").\n";
    return report;
}
