// The curve scene's drawing with the 2D renderer: control points, tangents and the sampled curves.
#include <cmath>

#include "curves/renderer_2d.hpp"
#include "scenes/curve/curve_scene.hpp"

namespace {
constexpr float POINT_SIZE = 25;  // diameter of a control-point disc

const Vec4 WHITE{1, 1, 1, 1};
const Vec4 GREEN{0, 1, 0, 1};
const Vec4 RED{1, 0, 0, 1};
const Vec4 BLUE{0, 0, 1, 1};

// The arrowhead in its own frame, pointing along +y; the lower corners are deliberately not mirror images.
constexpr Vec2 ARROW_CORNERS[3] = {{-11, -7}, {0, 14}, {11, -8}};

void DrawPoint(const Vec2& position) { renderer2D.Ellipse(position.x, position.y, POINT_SIZE, POINT_SIZE); }
}  // namespace

void CurveScene::Draw() {
    DrawPanels();  // a type button pressed there already counts for this frame's drawing
    if (curveType == CurveType::Hermite)
        DrawHermite();
    else if (curveType == CurveType::CatmullRom)
        DrawCatmullRom();
}

void CurveScene::DrawHermite() {
    renderer2D.Push();
    renderer2D.state.noStroke = true;
    renderer2D.state.fillColor = WHITE;
    for (int32_t i = 1; i <= hermitePoints.Count(); ++i) {
        const ControlPoint& point = hermitePoints.At(i);
        if (showPoint) DrawPoint(point.position);
        if (showVector) DrawTangent(point);
    }
    renderer2D.Push();
    Resample();
    const int32_t count = hermitePoints.Count();
    DrawPolyline(hermiteSamples, loop ? count : count - 1);
    renderer2D.Pop();
    renderer2D.Pop();
}

void CurveScene::DrawTangent(const ControlPoint& point) {
    const Vec2& from = point.position;
    const Vec2& tangent = point.tangent;
    const Vec2 tip = from + tangent;
    renderer2D.Push();
    renderer2D.state.strokeColor = GREEN;
    renderer2D.Line(from.x, from.y, tip.x, tip.y);
    renderer2D.Pop();

    // A zero tangent has no direction to point the arrowhead along.
    if (tangent.x == 0 && tangent.y == 0) return;
    renderer2D.Push();
    renderer2D.state.noStroke = true;
    renderer2D.state.fillColor = GREEN;
    // Turns the arrowhead's +y axis onto the tangent; the arctangent alone only covers the right half.
    float turn = HALF_PI - std::atan(tangent.y / tangent.x);
    if (tangent.x < 0) turn += PI;
    renderer2D.Rotate(-turn);
    renderer2D.Translate(tip.x, tip.y);
    renderer2D.Triangle(ARROW_CORNERS[0].x, ARROW_CORNERS[0].y, ARROW_CORNERS[1].x, ARROW_CORNERS[1].y,
                        ARROW_CORNERS[2].x, ARROW_CORNERS[2].y);
    renderer2D.Pop();
}

void CurveScene::DrawCatmullRom() {
    const int32_t count = catmullPoints.Count();
    renderer2D.Push();
    renderer2D.state.noStroke = true;
    // The two steering end points are always shown, red first and blue last.
    renderer2D.state.fillColor = RED;
    DrawPoint(catmullPoints.At(1).position);
    renderer2D.state.fillColor = WHITE;
    for (int32_t i = 2; i <= count - 1; ++i)
        if (showPoint) DrawPoint(catmullPoints.At(i).position);
    renderer2D.state.fillColor = BLUE;
    DrawPoint(catmullPoints.At(count).position);

    renderer2D.Push();
    Resample();
    DrawPolyline(catmullSamples, loop ? count : count - 3);
    renderer2D.Pop();
    renderer2D.Pop();
}

void CurveScene::DrawPolyline(const std::vector<Vec2>& samples, int32_t segments) {
    const size_t stride = static_cast<size_t>(lineCount) + 1;
    for (int32_t s = 0; s < segments; ++s)
        for (int32_t j = 0; j < lineCount; ++j) {
            const size_t index = s * stride + j;
            if (index + 1 >= samples.size()) return;
            renderer2D.state.strokeColor = WHITE;
            renderer2D.Line(samples[index].x, samples[index].y, samples[index + 1].x, samples[index + 1].y);
        }
}

void CurveScene::Resample() {
    SampleHermiteCurve(hermitePoints, loop, lineCount, hermiteSamples);
    SampleCatmullRomCurve(catmullPoints, loop, lineCount, catmullSamples);
}
