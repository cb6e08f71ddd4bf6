// Mouse editing of the curve scene: picking, dragging, appending and removing control points.
#include "scenes/curve/curve_scene.hpp"

#include <imgui.h>

#include "core/input.hpp"

CurveScene curveScene;

void CurveScene::RestoreStart() {
    ResetSettings();
    curveType = CurveType::Hermite;
    positionDragActive = tangentDragActive = false;
}

namespace {
constexpr float POINT_PICK_RADIUS = 35;  // pixels from a control point that still grab it
constexpr float TIP_PICK_RADIUS = 30;    // pixels from a tangent tip that still grab it
constexpr float NEW_TANGENT_LENGTH = 100;
constexpr Vec2 FIRST_POINT_TANGENT{100, 0};  // a point added to an empty Hermite store has no predecessor

ControlPoint Point(float x, float y, float tx = 0, float ty = 0) { return {{x, y}, {tx, ty}, false, false}; }

ControlPointStore HermiteStartPoints() { return {Point(300, 400, 100, 0), Point(700, 400, 0, 100)}; }
ControlPointStore CatmullStartPoints() {
    return {Point(300, 350), Point(400, 450), Point(600, 450), Point(700, 350)};
}
ControlPointStore CatmullResetPoints() {
    return {Point(300, 300), Point(300, 500), Point(700, 500), Point(700, 300)};
}

// Editing clicks belong to the canvas only when the GUI leaves it the mouse and the mouse is known (ImGui
// reports -FLT_MAX when it is outside or the window lost focus).
bool CanvasHasMouse() { return GuiLeavesMouseToScene() && ImGui::IsMousePosValid(); }
}  // namespace

CurveScene::CurveScene() : hermitePoints(HermiteStartPoints()), catmullPoints(CatmullStartPoints()) {}

void CurveScene::Update() {
    if (curveType == CurveType::Hermite)
        UpdateHermite();
    else if (curveType == CurveType::CatmullRom)
        UpdateCatmullRom();
}

void CurveScene::UpdateHermite() {
    // The grab frame ends the loop before the grabbed point's follow step: it jumps onto the cursor
    // one frame later. Lower keys win; a point's position wins over its own tip.
    for (int32_t i = 1; i <= hermitePoints.Count(); ++i) {
        ControlPoint& point = hermitePoints.At(i);
        if (CanvasHasMouse() && ImGui::IsMouseDown(0) && !positionDragActive && !tangentDragActive &&
            TryGrabHermite(point))
            break;
        FollowDrag(point);
    }
    // A click that grabbed a point in the loop above never also appends one.
    if (CanvasHasMouse() && !positionDragActive && !tangentDragActive && ImGui::IsMouseClicked(0, false))
        AppendHermite();
    // Removal works over the panels too.
    if (ImGui::IsMouseClicked(1, false) && hermitePoints.Count() > 0) RemoveLast(hermitePoints);
}

bool CurveScene::TryGrabHermite(ControlPoint& point) {
    const Vec2 mouse = MousePixelsYUp();
    if (Length(mouse - point.position) <= POINT_PICK_RADIUS) {
        point.draggingPosition = positionDragActive = true;
        return true;
    }
    if (showVector && Length(mouse - (point.position + point.tangent)) <= TIP_PICK_RADIUS) {
        point.draggingTangent = tangentDragActive = true;
        return true;
    }
    return false;
}

void CurveScene::AppendHermite() {
    const Vec2 mouse = MousePixelsYUp();
    ControlPoint point = Point(mouse.x, mouse.y);
    if (hermitePoints.Count() == 0) {
        point.tangent = FIRST_POINT_TANGENT;
    } else {
        // Never zero: a click within the pick radius of the last point grabs it instead.
        const Vec2 d = mouse - hermitePoints.Last().position;
        const float length = Length(d);
        point.tangent = {d.x * NEW_TANGENT_LENGTH / length, d.y * NEW_TANGENT_LENGTH / length};
    }
    hermitePoints.Append(point);
}

void CurveScene::UpdateCatmullRom() {
    for (int32_t i = 1; i <= catmullPoints.Count(); ++i) {
        ControlPoint& point = catmullPoints.At(i);
        if (CanvasHasMouse() && ImGui::IsMouseDown(0) && !positionDragActive &&
            Length(MousePixelsYUp() - point.position) <= POINT_PICK_RADIUS) {
            point.draggingPosition = positionDragActive = true;
            break;
        }
        FollowDrag(point);
    }
    if (CanvasHasMouse() && !positionDragActive && ImGui::IsMouseClicked(0, false)) {
        const Vec2 mouse = MousePixelsYUp();
        catmullPoints.Append(Point(mouse.x, mouse.y));
    }
    if (ImGui::IsMouseClicked(1, false) && catmullPoints.Count() > MIN_CATMULL_POINTS) RemoveLast(catmullPoints);
}

void CurveScene::RemoveLast(ControlPointStore& points) {
    // A drag of the removed point would otherwise never end, and with it every later grab and append.
    const ControlPoint& last = points.Last();
    if (last.draggingPosition) positionDragActive = false;
    if (last.draggingTangent) tangentDragActive = false;
    points.RemoveLast();
}

void CurveScene::FollowDrag(ControlPoint& point) {
    const bool held = ImGui::IsMouseDown(0);
    // With the mouse position unknown for a frame the point stays where it is.
    const bool known = ImGui::IsMousePosValid();
    if (point.draggingPosition) {
        if (!held)
            point.draggingPosition = positionDragActive = false;
        else if (known)
            point.position = MousePixelsYUp();
    }
    if (point.draggingTangent) {
        if (!held) {
            point.draggingTangent = tangentDragActive = false;
        } else if (known) {
            const Vec2 mouse = MousePixelsYUp();
            point.tangent = {static_cast<float>(static_cast<double>(mouse.x) - point.position.x),
                             static_cast<float>(static_cast<double>(mouse.y) - point.position.y)};
        }
    }
}

void CurveScene::RestorePoints() {
    if (curveType == CurveType::Hermite)
        hermitePoints = HermiteStartPoints();
    else if (curveType == CurveType::CatmullRom)
        catmullPoints = CatmullResetPoints();
    // The replaced store may have held the dragged point.
    positionDragActive = tangentDragActive = false;
}

CurveDocument CurveScene::Document() const { return {hermitePoints, catmullPoints, curveType}; }

void CurveScene::Load(const CurveDocument& document) {
    hermitePoints = document.hermitePoints;
    catmullPoints = document.catmullPoints;
    curveType = document.curveType;
    // The replaced stores may have held the dragged point.
    positionDragActive = tangentDragActive = false;
}

// ---- what its programs draw ----------------------------------------------------

const char* CurveScene::ProgramPurpose(ProgramId program) const {
    return program == ProgramId::Polygon ? "every line, point and tangent arrow of the curves, in window pixels"
                                         : nullptr;
}
