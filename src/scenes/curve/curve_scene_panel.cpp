// The curve scene's windows: drawing options with the resets, the curve type, and the curves file.
#include <imgui.h>

#include "core/input.hpp"
#include "core/panel.hpp"
#include "core/try_views.hpp"
#include "scenes/curve/curve_scene.hpp"
#include "scenes/curve/curve_svg.hpp"
#include "text/excerpt.hpp"

namespace {
constexpr int32_t MIN_LINE_COUNT = 1;
// The range has to hold START_LINE_COUNT (20) and the 3 of the "Straight pieces" view:
// ResetSettings stores its value without clamping it.
constexpr int32_t MAX_LINE_COUNT = 30;
const ImVec2 PANEL_BUTTON_SIZE(100, 40);
const ImVec2 FILE_BUTTON_SIZE(96, 0);  // three and a help marker to a row; the height of a text line

// The editor uses the middle band of the window: its panels sit at the bottom corners, its file window below
// the middle.
const PanelRect OPTIONS_RECT{"Spline Curves", {10, 532}, {300, 258}};
// Fills the gap between the corner panels with 10 pixels to spare on each side: the options end at
// x = 310, this window spans 320 to 680 and the types start at 690. All three end at y = 790.
const PanelRect FILE_RECT{"Curves File", {320, 690}, {360, 100}};
const PanelRect TYPES_RECT{"Curve Types", {690, 590}, {300, 200}};

const char* const CURVE_HELP =
    "Curves: a Hermite spline (every point carries a position and a tangent, the green arrow) and a Catmull-Rom "
    "spline (the tangents come from the neighbouring points; the red and blue end points only steer the ends). Each segment is drawn as Line Count straight "
    "pieces.\n\n"
    "Try first: drag a point, or the tip of its arrow; click on empty space to add a point and right-click to "
    "remove the last one (a Catmull-Rom curve keeps at least four); switch between \"Hermite\" and "
    "\"Catmull\" in Curve Types, where the curve shown and edited has its button lit.\n\n"
    "Show Vector and Show Point hide the arrows and the points; Loop closes the curve. Reset Values restores "
    "these options, Delete Points the starting points.";

const char* const FILE_HELP =
    "Save / Load: both curves' points and tangents and the curve type, in the file named above the buttons "
    "(JSON, in the working folder unless the name says otherwise). A load is all or nothing: a file that "
    "cannot be used changes nothing and the line below the buttons says why. Start the program with saved "
    "curves with --curves FILE.\n\n"
    "Export SVG writes both curves as drawn now (Loop, Line Count) beside the file, with .svg for its "
    "extension, to open in a browser or a drawing program.";
}  // namespace

// Every view keeps the user's points: it changes only how the curves are drawn and which one is shown.
TryList& CurveTryList() {
    // Built on the first call and shared from then on, so Views() and DrawOptionsPanel work on the
    // same list. The control names repeat the labels used in the panels below; a label renamed
    // there has to be renamed here too.
    static TryList list{{
        {"Hermite with its tangents",
         "Green arrows are tangents: drag a tip to bend the curve.",
         {"Show Vector", "off"},
         {{"Hermite", "press"}}},
        {"Catmull-Rom loop",
         "Tangents come from the neighbours; Loop closes the curve.",
         {"Loop", "off"},
         {{"Catmull", "press"}, {"Loop", "on"}}},
        {"Straight pieces",
         "Three straight lines a segment: raise Line Count.",
         {"Line Count", "20"},
         {{"Line Count", "3"}, {"Show Vector", "off"}}},
    }};
    return list;
}

TryList* CurveScene::Views() { return &CurveTryList(); }

std::vector<PanelRect> CurveScene::PanelRects() const { return {OPTIONS_RECT, FILE_RECT, TYPES_RECT}; }

// The type panel comes before the file window, so a type picked in this frame is already in what
// "Save" writes. A load comes after the type buttons are drawn: the loaded curve shows at once,
// its lit button one frame later.
void CurveScene::DrawPanels() {
    DrawOptionsPanel();
    DrawTypePanel();
    DrawFileWindow();
}

void CurveScene::DrawOptionsPanel() {
    BeginPanel(OPTIONS_RECT);
    DrawTryList(CurveTryList());
    PanelCheckbox("Show Vector", &showVector);
    PanelCheckbox("Show Point", &showPoint);
    // Closing the curve adds segments: four Catmull-Rom points give 4 - 3 = 1 segment open and 4
    // closed, four Hermite points 3 and 4.
    PanelCheckbox("Loop", &loop);
    // A typed value outside the range would give empty or degenerate segments.
    ClampedSliderInt("Line Count", &lineCount, MIN_LINE_COUNT, MAX_LINE_COUNT);
    if (PanelButton("Reset\nValues", PANEL_BUTTON_SIZE)) ResetSettings();
    ImGui::SameLine();
    if (PanelButton("Delete\nPoints", PANEL_BUTTON_SIZE)) RestorePoints();
    HelpMarker(CURVE_HELP);
    ImGui::End();
}

void CurveScene::DrawFileWindow() {
    BeginPanel(FILE_RECT);
    FileNameField("File Name", &curvesFile);
    if (PanelButton("Save", FILE_BUTTON_SIZE)) SaveCurves();
    ImGui::SameLine();
    if (PanelButton("Load", FILE_BUTTON_SIZE)) LoadCurves();
    ImGui::SameLine();
    if (PanelButton("Export SVG", FILE_BUTTON_SIZE)) ExportSvg();
    HelpMarker(FILE_HELP);
    // Drawn after the buttons, so the outcome of a press shows in the same frame.
    ShowFileStatus(curvesFileStatus);
    ImGui::End();
}

void CurveScene::SaveCurves() {
    // The first argument is the error, empty on success; the second is the message for success.
    curvesFileStatus.Report(SaveCurvesFile(curvesFile, Document()), "Saved " + ShownPath(curvesFile));
}

void CurveScene::LoadCurves() {
    const CurvesLoad load = LoadCurvesFile(curvesFile);
    if (load.error.empty()) Load(load.curves);
    curvesFileStatus.Report(load.error, "Loaded " + ShownPath(curvesFile));
}

// Only reads and keeps the curves; the scene's own points and file name stay untouched until
// ApplyStartFile.
std::string CurveScene::ReadStartFile(const std::string& path) {
    CurvesLoad load = LoadCurvesFile(path);
    return startCurves.Keep(path, load.error, std::move(load.curves));
}

void CurveScene::ApplyStartFile() {
    startCurves.Apply([this](const CurveDocument& curves, const std::string& path) {
        Load(curves);
        // From here on "Save" writes back to the start file and "Export SVG" lands beside it.
        curvesFile = path;
    });
}

void CurveScene::ExportSvg() {
    // The panels run before the frame's own resampling, so without this the export would miss a
    // change of Loop or Line Count made in this frame. It also fills the samples of the curve that
    // is not shown.
    Resample();
    const std::string path = SvgPathBeside(curvesFile);
    const std::string error =
        WriteExportReplacing(path, CurvesSvg(hermiteSamples, catmullSamples, WINDOW_WIDTH, WINDOW_HEIGHT), curvesFile);
    // The prefix names the SVG, since the field above shows another file. It is added only to a
    // real error: put before an empty one, it would turn a success into a failure.
    curvesFileStatus.Report(error.empty() ? "" : ShownPath(path) + ": " + error, "Exported " + ShownPath(path));
}

void CurveScene::DrawTypePanel() {
    BeginPanel(TYPES_RECT);
    // The curve shown and edited is the one whose button is lit.
    const bool hermite = curveType == CurveType::Hermite;
    // Both buttons use the type read before either was pressed, so exactly one is lit even in the
    // frame of a switch.
    if (PanelModeButton("Hermite", PANEL_BUTTON_SIZE, hermite)) curveType = CurveType::Hermite;
    ImGui::SameLine();
    if (PanelModeButton("Catmull", PANEL_BUTTON_SIZE, !hermite)) curveType = CurveType::CatmullRom;
    ImGui::End();
}

// Leaves the curve type, the points and the file name alone.
void CurveScene::ResetSettings() {
    showVector = showPoint = true;
    loop = false;
    lineCount = START_LINE_COUNT;
}
