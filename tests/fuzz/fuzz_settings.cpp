// Any bytes as "--set" settings, one a line, applied to a window that holds every kind of panel widget, frame
// after frame as the program does: every value ends within its widget's range, and a script that fails says
// why in a report that names the first setting by its start only.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/control_script.hpp"
#include "core/panel.hpp"
#include "fuzz_support.hpp"
#include "support/headless_gui.hpp"

namespace {
const char* const ITEMS[] = {"White", "Value", "Fractal"};

struct Values {
    float number = 0.5f;
    int32_t whole = 3;
    bool box = false;
    int presses = 0;
    float typed = 0;
    float colour[3] = {0.5f, 0.5f, 0.5f};
    int item = 0;
};

void BuildWindow(const char* title, Values& values) {
    BeginPanel(title);
    ClampedSliderFloat("Number", &values.number, -2.0f, 3.5f);
    ClampedSliderInt("Whole", &values.whole, 1, 30);
    PanelCheckbox("Box", &values.box);
    if (PanelButton("Press")) ++values.presses;
    PanelInputFloat("Typed", &values.typed);
    PanelColorEdit3("Colour", values.colour);
    ItemCombo("Items", &values.item, ITEMS);
    PanelCheckbox("Shared", &values.box);  // in both windows: needs its window's name
    ImGui::End();
}

void CheckInRange(const Values& v) {
    FUZZ_CHECK(v.number >= -2.0f && v.number <= 3.5f);
    FUZZ_CHECK(v.whole >= 1 && v.whole <= 30);
    FUZZ_CHECK(std::isfinite(v.typed));
    for (float c : v.colour) FUZZ_CHECK(c >= 0.0f && c <= 1.0f);
    FUZZ_CHECK(v.item >= 0 && v.item < 3);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessGui gui;  // one GUI context for every input
    const std::string text = InputText(data, size);
    std::vector<ControlSetting> settings;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        if (auto setting = ParseControlSetting(text.substr(start, end - start))) settings.push_back(*setting);
        start = end + 1;
    }
    controlScript.Load(settings);
    Values first, second;
    // Each frame applies at least one setting or ends the script, so this many frames see it through.
    for (size_t frame = 0; frame <= settings.size() + 1 && (controlScript.HasPending() || frame == 0); ++frame) {
        gui.NewFrame();
        BuildWindow("First", first);
        BuildWindow("Second", second);
        gui.EndFrame();
        controlScript.EndFrame();
        if (controlScript.Failed()) break;
    }
    CheckInRange(first);
    CheckInRange(second);
    FUZZ_CHECK(controlScript.Failed() || !controlScript.HasPending());
    if (controlScript.Failed()) {
        const std::string report = controlScript.Report("Fuzz");
        FUZZ_CHECK(report.find("The controls of the Fuzz scene:") != std::string::npos);
        FUZZ_CHECK(report.substr(0, report.find('\n')).size() <= 2000);
    }
    controlScript.Load({});
    return 0;
}
