// Matching pending settings to widgets by label, and the report of what could not be matched.
#include "core/control_script.hpp"

#include <algorithm>

#include "text/excerpt.hpp"

// Feeds a queue of label=value settings to the widgets as they are drawn. A widget passes its
// label to Claim and gets a value when the setting at the head of the queue names it; EndFrame
// then checks the frame's claims, and an empty queue or an error switches matching off. A later
// setting waits for the earlier ones, so it can name a control that appears once those have taken
// effect.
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
        case ControlKind::Text: return "text field";
        case ControlKind::TreeNode: return "tree node";
    }
    return "control";
}
// A setting as it was written, cut to a readable length.
std::string Shown(const std::string& label, const std::string& value) { return Excerpt(label + "=" + value); }

// Settings named after the one that failed, before the list says only how many more there are.
constexpr size_t MAX_SETTINGS_LISTED = 8;
}  // namespace

std::optional<ControlSetting> ParseControlSetting(const std::string& text) {
    // Splits at the first equals sign, so "a=b=c" gives label "a" and value "b=c"; an empty label
    // or value is refused.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) return std::nullopt;
    return ControlSetting{text.substr(0, equals), text.substr(equals + 1)};
}

ControlSetting ControlStep(std::string what, std::function<void()> run) {
    return ControlSetting{std::move(what), "", std::move(run)};
}

// "Size##2" becomes "Size", and a line break becomes a space, so a label can be typed as it reads.
std::string ReadableLabel(const char* label) {
    std::string text(label);
    const size_t id = text.find("##");
    if (id != std::string::npos) text.erase(id);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void ControlScript::Load(std::vector<ControlSetting> settings) {
    pending = std::move(settings);
    seen.clear();
    seenThisFrame.clear();
    claimedThisFrame.clear();
    error.clear();
    active = !pending.empty();
}

void ControlScript::PutFirst(const std::vector<ControlSetting>& settings) {
    // Goes ahead of what is still pending, keeping its own order; the next line turns matching on
    // again if it had stopped.
    pending.insert(pending.begin(), settings.begin(), settings.end());
    active = active || !pending.empty();
}

std::optional<std::string> ControlScript::Claim(const char* window, const char* rawLabel, ControlKind kind,
                                                const std::string& accepts) {
    if (!active) return std::nullopt;
    const std::string label = ReadableLabel(rawLabel);
    seenThisFrame.push_back({window, label, kind, accepts});
    if (pending.empty() || held) return std::nullopt;
    const ControlSetting& next = pending.front();
    if (next.run || (next.label != label && next.label != std::string(window) + "/" + label)) return std::nullopt;
    claimedThisFrame.push_back(next);
    pending.erase(pending.begin());
    return claimedThisFrame.back().value;
}

void ControlScript::Reject(const char* label, const std::string& value, const std::string& accepts) {
    Fail("--set \"" + Shown(ReadableLabel(label), value) + "\": " + ReadableLabel(label) + " takes " + accepts);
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
        const std::string& label = setting.label;
        std::vector<std::string> windows;
        for (const Control& control : seenThisFrame)
            if (control.label == label && std::find(windows.begin(), windows.end(), control.window) == windows.end())
                windows.push_back(control.window);
        if (windows.size() > 1)
            Fail("--set \"" + Shown(label, setting.value) + "\": \"" + label + "\" is in two windows; write \"" +
                 windows[0] + "/" + label + "\" or \"" + windows[1] + "/" + label + "\"");
    }
    const bool ranSteps = RunSteps();
    // A frame that applied nothing has shown every control the settings before the first pending one bring.
    if (claimedThisFrame.empty() && !ranSteps && !pending.empty()) FailUnapplied();
    seenThisFrame.clear();
    claimedThisFrame.clear();
    held = false;
    // Every setting applied and checked: the widgets need not report any more.
    if (pending.empty() || Failed()) active = false;
}

// The steps that come first now run, one after another, unless this frame's last setting holds the rest back.
bool ControlScript::RunSteps() {
    bool ran = false;
    while (!held && !Failed() && !pending.empty() && pending.front().run) {
        const std::function<void()> run = std::move(pending.front().run);
        pending.erase(pending.begin());
        run();
        ran = true;
    }
    return ran;
}

// The first pending setting names no control of a frame that applied nothing: it never takes effect, and
// neither do the ones after it.
void ControlScript::FailUnapplied() {
    const ControlSetting& next = pending.front();
    std::string message = "--set \"" + Shown(next.label, next.value) + "\" never took effect: no control \"" +
                          Excerpt(next.label) + "\"";
    if (pending.size() > 1) {
        message += " (settings apply in the order given; not applied after it:";
        const size_t listed = std::min(pending.size(), MAX_SETTINGS_LISTED + 1);
        for (size_t i = 1; i < listed; ++i)
            message += (i > 1 ? ", \"" : " \"") + Shown(pending[i].label, pending[i].value) + "\"";
        if (listed < pending.size()) message += " and " + std::to_string(pending.size() - listed) + " more";
        message += ")";
    }
    Fail(std::move(message));
}

void ControlScript::Fail(std::string message) {
    // Later errors are dropped, so the report opens with the first.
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
        // Pads to column 26, so labels of up to 21 characters line up after the indent of four;
        // longer ones are left whole.
        if (line.size() < 26) line.resize(26, ' ');
        report += line + "  " + KindName(control.kind) + ": " + control.accepts + "\n";
    }
    if (seen.empty()) report += "  (none)\n";
    report += "Settings apply one by one in the order given. Some controls appear only once another is set: give "
              "\"Rollercoaster=on\" before \"Coaster Cam=on\".\n";
    return report;
}
