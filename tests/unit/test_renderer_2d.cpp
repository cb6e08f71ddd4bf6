// The 2D renderer's matrices and state stack, checked on recorded commands without a GL context.
#include <gtest/gtest.h>

#include <vector>

#include "curves/renderer_2d.hpp"
#include "support/expect_math.hpp"

namespace {
// In window pixels this is far below anything visible, yet loose enough for float rounding: near
// 1000 neighbouring floats lie about 0.00006 apart.
constexpr float PIXEL_TOLERANCE = 1e-3f;

// Exact equality is enough because colours are set and read back here, not computed.
bool SameColor(const Vec4& a, const Vec4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Each test gets a fresh fixture, so state, stack and recorded commands do not leak between tests.
// A test sets the renderer's state, calls a shape method and then reads what was appended to
// drawn.
class Renderer2DTest : public testing::Test {
protected:
    // Commands accumulate in this vector, so a test that draws several times either clears it
    // first or looks at the last entry.
    void SetUp() override { renderer.RecordInto(&drawn); }

    // Where the command puts a point of its unit shape, in window pixels.
    static Vec2 Pixel(const DrawCommand& command, Vec2 unit) {
        // The local matrix acts first and the state transform second. windowToNdc is left out,
        // which keeps expected values in pixels.
        return TransformPoint(Multiply(command.stateTransform, command.local), unit);
    }

    // The expected values depend on this size: the window centre is (500, 400), and one NDC unit
    // is 500 px across and 400 px up.
    Renderer2D renderer{1000, 800};
    std::vector<DrawCommand> drawn;
};

TEST_F(Renderer2DTest, WindowToNdcMapsTheWindowOntoTheUnitSquare) {
    // These results are in NDC, so here the tolerance amounts to 0.5 px in x and 0.4 px in y.
    ExpectVecNear(TransformPoint(renderer.windowToNdc, {500, 400}), {0, 0}, PIXEL_TOLERANCE);
    ExpectVecNear(TransformPoint(renderer.windowToNdc, {0, 0}), {-1, -1}, PIXEL_TOLERANCE);
    ExpectVecNear(TransformPoint(renderer.windowToNdc, {1000, 800}), {1, 1}, PIXEL_TOLERANCE);
}

struct LineCase {
    Vec2 from, to;
    // The product equals to minus from, whichever signs angle and length take: for (10, 20) to
    // (-30, 50) it is (-40, 30).
    float column0x, column0y;  // the unit segment's direction times its signed length
};

TEST_F(Renderer2DTest, LineMapsTheUnitSegmentOntoItsEnds) {
    const LineCase cases[] = {
        {{100, 100}, {200, 100}, 100, 0},   // angle 0, length 100
        {{200, 100}, {100, 100}, -100, 0},  // angle 0, length -100
        {{100, 100}, {100, 300}, 0, 200},   // angle pi/2
        {{100, 300}, {100, 100}, 0, -200},  // angle -pi/2
        {{10, 20}, {-30, 50}, -40, 30},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        drawn.clear();
        renderer.Line(c.from.x, c.from.y, c.to.x, c.to.y);
        // Must be an ASSERT: the loop body indexes drawn[0], which does not exist if nothing was
        // recorded.
        ASSERT_EQ(drawn.size(), 1u);
        const DrawCommand& line = drawn[0];
        EXPECT_EQ(line.shapeName, "line");
        EXPECT_EQ(line.lineWidth, 1.0f);
        ExpectVecNear(Pixel(line, {0, 0}), {c.from.x, c.from.y}, PIXEL_TOLERANCE);
        ExpectVecNear(Pixel(line, {1, 0}), {c.to.x, c.to.y}, PIXEL_TOLERANCE);
        // m is indexed column first, so m[0][0] and m[0][1] are the x and y of the unit segment's
        // image.
        EXPECT_NEAR(line.local.m[0][0], c.column0x, PIXEL_TOLERANCE);
        EXPECT_NEAR(line.local.m[0][1], c.column0y, PIXEL_TOLERANCE);
    }
}

TEST_F(Renderer2DTest, ALineWithBothEndsEqualDrawsNothing) {
    renderer.Line(250, 300, 250, 300);
    renderer.Line(0, 0, 0, 0);
    EXPECT_TRUE(drawn.empty());
    renderer.Line(250, 300, 250.5, 300);  // half a pixel long is still a line
    ASSERT_EQ(drawn.size(), 1u);
    ExpectVecNear(Pixel(drawn[0], {1, 0}), {250.5f, 300}, PIXEL_TOLERANCE);
}

TEST_F(Renderer2DTest, LineUsesStrokeColourAndIgnoresNoStroke) {
    renderer.state.strokeColor = {0.25f, 0.5f, 0.75f, 1};
    renderer.state.fillColor = {1, 0, 0, 1};
    // noStroke suppresses the outlines of shapes, but a line has nothing except its stroke and is
    // still drawn. The red fill would show up if the wrong colour were taken.
    renderer.state.noStroke = true;
    renderer.Line(0, 0, 10, 10);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(SameColor(drawn[0].color, renderer.state.strokeColor));
}

TEST_F(Renderer2DTest, ModelToNdcAppliesTheStateTransformBetweenWindowAndShape) {
    // The later call acts on the result of the earlier one: (100, 0) turns to (0, 100), then moves
    // to (500, 500). In the opposite order the end would land at (-400, 600).
    renderer.Rotate(HALF_PI);
    renderer.Translate(500, 400);
    renderer.Line(0, 0, 100, 0);
    ASSERT_EQ(drawn.size(), 1u);
    // Rotated a quarter turn about the origin, then moved to the window centre: the end is 100 px up.
    ExpectVecNear(Pixel(drawn[0], {1, 0}), {500, 500}, PIXEL_TOLERANCE);
    // Pixel (500, 500) becomes 500 / 500 - 1 = 0 and 500 / 400 - 1 = 0.25.
    const Vec2 ndc = TransformPoint(drawn[0].modelToNdc, {1, 0});
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_NEAR(ndc.y, 0.25f, 1e-5f);
}

struct TriangleCase {
    const char* name;
    Vec2 corners[3];
    // True when the cross product of the edges from corner 0 to corners 1 and 2 is negative, with
    // y up. The arrowhead gives 11 * (-1) - 21 * 22 = -473.
    bool clockwise;
};

TEST_F(Renderer2DTest, FilledTriangleIsCounterClockwiseAndMapsTheUnitTriangleOntoItsCorners) {
    // Vertical and left-pointing first edges are included because a slope or angle taken from that
    // edge is most likely to go wrong there.
    const TriangleCase cases[] = {
        {"general", {{100, 100}, {300, 150}, {150, 400}}, false},
        {"clockwise", {{100, 100}, {150, 400}, {300, 150}}, true},
        {"vertical first edge up", {{200, 100}, {200, 300}, {100, 200}}, false},
        {"vertical first edge down", {{200, 300}, {200, 100}, {300, 200}}, false},
        {"first edge pointing left", {{300, 100}, {100, 100}, {200, 50}}, false},
        {"first edge down-left", {{300, 300}, {100, 100}, {300, 100}}, false},
        {"arrowhead corners", {{-11, -7}, {0, 14}, {11, -8}}, true},
    };
    for (const TriangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        drawn.clear();
        // Without this, three outline lines would follow the fill and the count would be 4.
        renderer.state.noStroke = true;
        renderer.Triangle(c.corners[0].x, c.corners[0].y, c.corners[1].x, c.corners[1].y, c.corners[2].x,
                          c.corners[2].y);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].shapeName, "triangle");
        // Corner 0 stays at the unit origin; exchanging the other two is what reverses the
        // winding.
        const Vec2 second = c.clockwise ? c.corners[2] : c.corners[1];
        const Vec2 third = c.clockwise ? c.corners[1] : c.corners[2];
        ExpectVecNear(Pixel(drawn[0], {0, 0}), {c.corners[0].x, c.corners[0].y}, PIXEL_TOLERANCE);
        ExpectVecNear(Pixel(drawn[0], {1, 0}), {second.x, second.y}, PIXEL_TOLERANCE);
        ExpectVecNear(Pixel(drawn[0], {0, 1}), {third.x, third.y}, PIXEL_TOLERANCE);
    }
}

TEST_F(Renderer2DTest, TriangleOutlineFollowsTheFilledOrderUnlessNotFilled) {
    // Clockwise corners: the filled triangle swaps 2 and 3, and the outline goes 1-3, 3-2, 2-1.
    renderer.state.fillColor = {1, 0, 0, 1};
    renderer.state.strokeColor = {0, 0, 1, 1};
    renderer.Triangle(0, 0, 0, 100, 100, 0);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(SameColor(drawn[0].color, renderer.state.fillColor));
    // The first corner is repeated at the end so that entries i and i + 1 give every edge,
    // including the closing one.
    const Vec2 swappedOrder[4] = {{0, 0}, {100, 0}, {0, 100}, {0, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The offset of 1 skips the fill, which is recorded before its outline.
        EXPECT_EQ(drawn[i + 1].shapeName, "line");
        EXPECT_TRUE(SameColor(drawn[i + 1].color, renderer.state.strokeColor));
        ExpectVecNear(Pixel(drawn[i + 1], {0, 0}), {swappedOrder[i].x, swappedOrder[i].y}, PIXEL_TOLERANCE);
        ExpectVecNear(Pixel(drawn[i + 1], {1, 0}), {swappedOrder[i + 1].x, swappedOrder[i + 1].y}, PIXEL_TOLERANCE);
    }

    drawn.clear();
    // The swap belongs to the fill, so without one the outline keeps the caller's order and starts
    // at index 0.
    renderer.state.noFill = true;
    renderer.Triangle(0, 0, 0, 100, 100, 0);
    ASSERT_EQ(drawn.size(), 3u);
    const Vec2 givenOrder[4] = {{0, 0}, {0, 100}, {100, 0}, {0, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectVecNear(Pixel(drawn[i], {0, 0}), {givenOrder[i].x, givenOrder[i].y}, PIXEL_TOLERANCE);
        ExpectVecNear(Pixel(drawn[i], {1, 0}), {givenOrder[i + 1].x, givenOrder[i + 1].y}, PIXEL_TOLERANCE);
    }
}

TEST_F(Renderer2DTest, EllipseWithoutStrokeIsOneFilledDisc) {
    renderer.state.noStroke = true;
    renderer.Ellipse(300, 200, 25, 25);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].shapeName, "ellipse");
    ExpectVecNear(Pixel(drawn[0], {0, 0}), {300, 200}, PIXEL_TOLERANCE);
    // The size arguments are full widths while the unit disc has radius 1, so the rim is at 300 +
    // 25 / 2 = 312.5.
    ExpectVecNear(Pixel(drawn[0], {1, 0}), {312.5f, 200}, PIXEL_TOLERANCE);
    ExpectVecNear(Pixel(drawn[0], {0, 1}), {300, 212.5f}, PIXEL_TOLERANCE);
}

TEST_F(Renderer2DTest, EllipseOutlineIsFiftyLinesAroundTheRim) {
    renderer.Ellipse(500, 400, 200, 100);
    // One filled disc plus 50 outline lines.
    ASSERT_EQ(drawn.size(), 51u);
    // The outline starts at angle 0, at x = 500 + 200 / 2 = 600.
    Vec2 previousEnd = Pixel(drawn[1], {0, 0});
    ExpectVecNear(previousEnd, {600, 400}, PIXEL_TOLERANCE);
    for (size_t i = 1; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].shapeName, "line");
        const Vec2 start = Pixel(drawn[i], {0, 0});
        const Vec2 end = Pixel(drawn[i], {1, 0});
        ExpectVecNear(start, {previousEnd.x, previousEnd.y}, PIXEL_TOLERANCE);
        // Every end lies on the ellipse ((x - 500) / 100)^2 + ((y - 400) / 50)^2 = 1.
        const float u = (end.x - 500) / 100, v = (end.y - 400) / 50;
        EXPECT_NEAR(u * u + v * v, 1, 1e-4f);
        previousEnd = end;
    }
    // The last line closes the outline (up to the rounded step angle).
    EXPECT_NEAR(previousEnd.x, 600, 1e-2f);
    // y gets the wider tolerance because near angle 0 an angle error e shifts y by about 50e but x
    // only by about 50e squared.
    EXPECT_NEAR(previousEnd.y, 400, 0.1f);
}

TEST_F(Renderer2DTest, PushStartsFromDefaultsAndPopRestores) {
    renderer.state.strokeColor = {1, 0, 0, 1};
    renderer.state.fillColor = {0, 1, 0, 0.5f};
    renderer.state.noFill = true;
    renderer.Translate(30, 40);
    renderer.Push();
    EXPECT_TRUE(SameColor(renderer.state.strokeColor, {0, 0, 0, 1}));
    EXPECT_TRUE(SameColor(renderer.state.fillColor, {0, 0, 0, 1}));
    EXPECT_FALSE(renderer.state.noFill);
    renderer.Line(0, 0, 1, 0);
    // The pushed state does not inherit the translation, otherwise the line would start at (30,
    // 40).
    ExpectVecNear(Pixel(drawn.back(), {0, 0}), {0, 0}, PIXEL_TOLERANCE);

    renderer.Pop();
    EXPECT_TRUE(SameColor(renderer.state.strokeColor, {1, 0, 0, 1}));
    EXPECT_TRUE(SameColor(renderer.state.fillColor, {0, 1, 0, 0.5f}));
    EXPECT_TRUE(renderer.state.noFill);
    EXPECT_TRUE(renderer.stack.empty());
    renderer.Line(0, 0, 1, 0);
    ExpectVecNear(Pixel(drawn.back(), {0, 0}), {30, 40}, PIXEL_TOLERANCE);
}

TEST_F(Renderer2DTest, PopOnAnEmptyStackKeepsTheState) {
    renderer.state.strokeColor = {0, 0, 1, 1};
    renderer.Pop();
    EXPECT_TRUE(SameColor(renderer.state.strokeColor, {0, 0, 1, 1}));
    EXPECT_TRUE(renderer.stack.empty());
}

TEST_F(Renderer2DTest, ResetStateKeepsTheStack) {
    renderer.state.strokeColor = {0, 0, 1, 1};
    renderer.Push();
    renderer.state.noStroke = true;
    renderer.Rotate(1);
    renderer.ResetState();
    EXPECT_FALSE(renderer.state.noStroke);
    // An identity transform leaves (7, 9) alone; a surviving Rotate(1) would send it to about
    // (-3.8, 10.8).
    ExpectVecNear(TransformPoint(renderer.state.Transform(), {7, 9}), {7, 9}, PIXEL_TOLERANCE);
    ASSERT_EQ(renderer.stack.size(), 1u);
    // The blue stroke was saved by Push before the reset, so it must come back.
    renderer.Pop();
    EXPECT_TRUE(SameColor(renderer.state.strokeColor, {0, 0, 1, 1}));
}
}  // namespace
