// The 2D drawing state, its stack, and the matrices that map each unit shape onto its primitive.
#include "curves/renderer_2d.hpp"

#include <cmath>
#include <utility>

Renderer2D renderer2D;

namespace {
// Sends the unit triangle (0, 0), (1, 0), (0, 1) to the three corners: rotate the corners so the first
// edge lies along +x, shear/scale there, and rotate back.
Mat3 TriangleMatrix(double x1, double y1, double x2, double y2, double x3, double y3) {
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    double theta;
    if (dx == 0) {
        theta = HALF_PI;
        if (dy < 0) theta += PI;
    } else {
        // The arctangent covers only (-pi/2, pi/2); a first edge pointing left needs the half turn.
        theta = std::atan(static_cast<double>(dy / dx));
        if ((theta < 0 && dy > 0) || (theta > 0 && dy < 0)) theta += PI;
    }
    const float c = static_cast<float>(std::cos(theta));
    const float s = static_cast<float>(std::sin(theta));
    const Mat3 unrotate = Mat3::FromColumns({c, -s, 0}, {s, c, 0}, {0, 0, 1});
    const Vec2 q1 = TransformPoint(unrotate, {static_cast<float>(x1), static_cast<float>(y1)});
    const Vec2 q2 = TransformPoint(unrotate, {static_cast<float>(x2), static_cast<float>(y2)});
    const Vec2 q3 = TransformPoint(unrotate, {static_cast<float>(x3), static_cast<float>(y3)});
    const Mat3 shape = Mat3::FromColumns({q2.x - q1.x, 0, 0}, {q3.x - q1.x, q3.y - q1.y, 0}, {0, 0, 1});
    const Mat3 place = Multiply(Mat3::Translation(static_cast<float>(x1), static_cast<float>(y1)),
                                Mat3::Rotation(static_cast<float>(theta)));
    return Multiply(place, shape);
}
}  // namespace

Mat3 DrawState::Transform() const { return Multiply(Multiply(translation, rotation), scaling); }

Renderer2D::Renderer2D(int width, int height) {
    const float sx = 2.0f / static_cast<float>(width);
    const float sy = 2.0f / static_cast<float>(height);
    windowToNdc = Mat3::FromColumns({sx, 0, 0}, {0, sy, 0}, {-1, -1, 1});
}

void Renderer2D::Push() {
    stack.push_back(state);
    ResetState();
}

void Renderer2D::Pop() {
    if (stack.empty()) return;
    state = stack.back();
    stack.pop_back();
}

void Renderer2D::Rotate(float radians) { state.rotation = Multiply(Mat3::Rotation(radians), state.rotation); }

void Renderer2D::Translate(double x, double y) {
    state.translation =
        Multiply(Mat3::Translation(static_cast<float>(x), static_cast<float>(y)), state.translation);
}

void Renderer2D::Line(double x1, double y1, double x2, double y2) {
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    if (dx == 0 && dy == 0) return;  // no direction to turn the unit segment to: 0 / 0 would be NaN
    const float angle = std::atan(dy / dx);  // a vertical line gets +-pi/2 from the infinite ratio
    double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // The arctangent never points left; a negative scale turns the unit segment around instead.
    if (dx < 0) length = -length;
    const float scale = static_cast<float>(length);
    command.local = Multiply(Multiply(Mat3::Translation(static_cast<float>(x1), static_cast<float>(y1)),
                                      Mat3::Rotation(angle)),
                             Mat3::Scaling(scale, scale));
    command.stateTransform = state.Transform();
    command.color = state.strokeColor;
    command.lineWidth = state.strokeWeight;
    command.shapeName = "line";
    Submit();
}

void Renderer2D::Triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (!state.noFill) {
        // The filled triangle is always counter-clockwise, so face culling never hides it.
        const double cross = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
        if (cross <= 0) {
            std::swap(x2, x3);
            std::swap(y2, y3);
        }
        command.local = TriangleMatrix(x1, y1, x2, y2, x3, y3);
        command.stateTransform = state.Transform();
        command.color = state.fillColor;
        command.shapeName = "triangle";
        Submit();
    }
    if (!state.noStroke) {
        Line(x1, y1, x2, y2);
        Line(x2, y2, x3, y3);
        Line(x3, y3, x1, y1);
    }
}

void Renderer2D::Ellipse(double x, double y, double w, double h) {
    if (!state.noFill) {
        command.local = Multiply(Mat3::Translation(static_cast<float>(x), static_cast<float>(y)),
                                 Mat3::Scaling(static_cast<float>(w / 2), static_cast<float>(h / 2)));
        command.stateTransform = state.Transform();
        command.color = state.fillColor;
        command.shapeName = "ellipse";
        Submit();
    }
    if (state.noStroke) return;
    const double step = ELLIPSE_STEP;
    for (int i = 0; i < ELLIPSE_RIM_POINTS; ++i) {
        const double a0 = i * step;
        const double a1 = (i + 1) * step;
        Line(x + std::cos(a0) * w / 2, y + std::sin(a0) * h / 2, x + std::cos(a1) * w / 2, y + std::sin(a1) * h / 2);
    }
}

void Renderer2D::Submit() {
    command.modelToNdc = Multiply(Multiply(windowToNdc, command.stateTransform), command.local);
    if (recorder) {
        recorder->push_back(command);
        return;
    }
    Draw();
}
