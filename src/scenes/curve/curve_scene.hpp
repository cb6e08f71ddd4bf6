// The "Curve" scene: a 2D editor for a Hermite curve with draggable tangents and a Catmull-Rom curve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_status.hpp"
#include "core/scene.hpp"
#include "core/try_views.hpp"
#include "curves/spline.hpp"
#include "curves/vec2.hpp"
#include "scenes/curve/curve_file.hpp"

// Straight pieces per curve segment, at start and after "Reset".
constexpr int32_t START_LINE_COUNT = 20;

class CurveScene : public Scene {
public:
    CurveScene();

    // Mouse editing of the shown curve: pick, drag, append with a left click, remove with a right click.
    void Update() override;
    // The "Spline Curves" and "Curve Types" panels (a type picked there counts for this frame), then the shown
    // curve.
    void Draw() override;
    const char* ProgramPurpose(ProgramId program) const override;

    void DrawPanels();
    // "Reset Values": the drawing options back to their start.
    void ResetSettings();
    // Every setting of the scene back to how the program starts it ("Reset" in the "Try" list).
    // The points stay: they are the user's work, not a setting.
    void RestoreStart() override;
    // The "Curve" button resets nothing of its own: the 2D editor leaves the camera, the light and their
    // steering as they are, and shows no "Camera" window.
    bool TakesKeysBack() const override { return false; }
    bool UsesCamera() const override { return false; }
    std::vector<PanelRect> PanelRects() const override;
    TryList* Views() override;
    // Saved curves ("--curves"), in place of the starting ones.
    std::string ReadStartFile(const std::string& path) override;
    void ApplyStartFile() override;
    // Both stores and the curve type, as a curve file holds them; loading one replaces all three and ends
    // any drag. The drawing options stay as they are.
    CurveDocument Document() const;
    void Load(const CurveDocument& document);

    // The point counts are the stores' own (hermitePoints.Count(), catmullPoints.Count()).
    ControlPointStore hermitePoints;
    ControlPointStore catmullPoints;
    std::vector<Vec2> hermiteSamples;
    std::vector<Vec2> catmullSamples;
    bool showVector = true;
    bool showPoint = true;
    bool loop = false;
    int32_t lineCount = START_LINE_COUNT;
    CurveType curveType = CurveType::Hermite;
    bool positionDragActive = false;
    bool tangentDragActive = false;
    std::string curvesFile = DEFAULT_CURVES_FILE;  // the panel's file name field
    KeptStartFile<CurveDocument> startCurves;  // read by ReadStartFile, put in place by ApplyStartFile
    FileStatus curvesFileStatus;

private:
    void UpdateHermite();
    void UpdateCatmullRom();
    bool TryGrabHermite(ControlPoint& point);
    void AppendHermite();
    void RemoveLast(ControlPointStore& points);
    void RestorePoints();
    void FollowDrag(ControlPoint& point);

    void DrawOptionsPanel();
    void DrawTypePanel();
    void DrawFileWindow();  // "Curves File": the file name, "Save", "Load", "Export SVG" and how the last one went
    void SaveCurves();
    void LoadCurves();  // all or nothing: a file that cannot be used changes nothing
    void ExportSvg();   // both curves as drawn now (Loop, Line Count), beside the curves file
    void DrawHermite();
    void DrawTangent(const ControlPoint& point);
    void DrawCatmullRom();
    void DrawPolyline(const std::vector<Vec2>& samples, int32_t segments);
    void Resample();
};

extern CurveScene curveScene;

// The views of the "Try" list at the top of the scene's main window.
TryList& CurveTryList();
