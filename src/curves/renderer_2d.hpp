// Immediate-mode 2D drawing in window pixels (origin bottom-left): lines, triangles and ellipses,
// each one GL draw of a stored unit shape with the Polygon program.
//
// Contents: ShapeInfo, DrawState, DrawCommand, Renderer2D (state stack, primitives, Submit), renderer2D.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "curves/mat3.hpp"
#include "render/math.hpp"

// The ellipse is a fan of 50 rim points; its outline is 50 lines at the same angles.
constexpr int ELLIPSE_RIM_POINTS = 50;
constexpr float ELLIPSE_STEP = TWO_PI / ELLIPSE_RIM_POINTS;  // 0.12566361 rad, single precision

// How one stored unit shape is drawn.
struct ShapeInfo {
    int primitive = 0;       // GL_LINES, GL_TRIANGLES or GL_TRIANGLE_FAN
    int primitiveCount = 0;  // informational only
    unsigned vao = 0;
    unsigned count = 0;  // vertices for the array draw, indices for the indexed draws
};

struct DrawState {
    Vec4 strokeColor{0, 0, 0, 1};
    Vec4 fillColor{0, 0, 0, 1};
    float strokeWeight = 1;
    bool noStroke = false;  // skips outlines of triangles and ellipses; a Line is always drawn
    bool noFill = false;
    Mat3 scaling;
    Mat3 rotation;
    Mat3 translation;

    // translation × rotation × scaling
    Mat3 Transform() const;
};

struct DrawCommand {
    Vec4 color;
    Mat3 local;           // unit shape to window pixels, before the state transform
    Mat3 modelToNdc;      // what the shader receives
    Mat3 stateTransform;  // the state transform when the primitive was issued
    std::string shapeName;
    float lineWidth = 0;
};

class Renderer2D {
public:
    Renderer2D() = default;
    Renderer2D(int width, int height);

    // GPU shapes "line", "triangle" and "ellipse"; need a current GL 4.5 context.
    void CreateLineShape();
    void CreateTriangleShape();
    void CreateEllipseShape();
    // Deletes the shapes' vertex arrays and buffers and forgets the shapes (at shutdown, with the context
    // current); the next start-up creates them again.
    void ReleaseShapes();

    // Saves the current state and starts over from the defaults.
    void Push();
    // Restores the last saved state; with nothing saved it leaves the state as it is.
    void Pop();
    void ResetState() { state = DrawState{}; }

    void Rotate(float radians);
    void Translate(double x, double y);

    // A line from (x1, y1) to (x2, y2) in the stroke colour; a zero-length line draws nothing.
    void Line(double x1, double y1, double x2, double y2);
    void Triangle(double x1, double y1, double x2, double y2, double x3, double y3);
    // (x, y) is the centre, w and h the full width and height.
    void Ellipse(double x, double y, double w, double h);

    // Draws `command` (or records it, see RecordInto).
    void Submit();

    // While a list is set, Submit appends each finished command to it and issues no GL call,
    // so drawing code can be checked without a context. nullptr returns to drawing.
    void RecordInto(std::vector<DrawCommand>* list) { recorder = list; }

    std::map<std::string, ShapeInfo> shapes;
    DrawCommand command;
    Mat3 windowToNdc;
    DrawState state;
    std::vector<DrawState> stack;

private:
    void AddShape(const std::string& name, int primitive, const std::vector<float>& vertices,
                  const std::vector<unsigned short>& indices);
    void Draw();

    std::vector<DrawCommand>* recorder = nullptr;
};

extern Renderer2D renderer2D;
