// The 2D renderer against the real driver: its shapes, and lines, triangles and discs at the right pixels.
#include <fstream>
#include <optional>
#include <string>

#include "curves/renderer_2d.hpp"
#include "render/shader_program_table.hpp"
#include "support/gl_context.hpp"
#include "support/offscreen_target.hpp"
#include "support/temp_folder.hpp"

namespace {
constexpr int WIDTH = 1000, HEIGHT = 800;
const char* const POLYGON_VERTEX = "../Shader/Vorlo_Vertex_Polygon.vert";
const char* const POLYGON_FRAGMENT = "../Shader/Vorlo_Fragment_Polygon.frag";

class Renderer2DGlTest : public GlTest {
protected:
    void SetUpGl() override {
        LoadPolygonProgram(POLYGON_FRAGMENT);
        target.emplace(WIDTH, HEIGHT);
        renderer = Renderer2D(WIDTH, HEIGHT);
        renderer.CreateLineShape();
        renderer.CreateTriangleShape();
        renderer.CreateEllipseShape();
        // The frame state the program draws its 2D scene in.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }

    // The renderer fetches the program by its fixed index, so the slots before it hold copies.
    static void LoadPolygonProgram(const std::string& fragmentPath) {
        shaderPrograms.Reset();
        for (unsigned i = 0; i <= static_cast<unsigned>(ProgramId::Polygon); ++i)
            shaderPrograms.LoadProgram(POLYGON_VERTEX, fragmentPath, "", "", "");
    }

    void TearDownGl() override { target.reset(); }

    // Pixel (x, y) counted from the bottom-left corner, like the renderer's coordinates.
    Rgba Pixel(int x, int y) const { return target->Pixel(x, y); }

    void ExpectPixel(int x, int y, Rgba expected) {
        const Rgba actual = Pixel(x, y);
        EXPECT_NEAR(actual.r, expected.r, 2) << "at " << x << ", " << y;
        EXPECT_NEAR(actual.g, expected.g, 2) << "at " << x << ", " << y;
        EXPECT_NEAR(actual.b, expected.b, 2) << "at " << x << ", " << y;
    }

    std::optional<OffscreenTarget> target;
    Renderer2D renderer;
};

const Rgba BLACK{0, 0, 0, 255}, WHITE{255, 255, 255, 255}, RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255};

TEST_F(Renderer2DGlTest, CreatesTheThreeUnitShapes) {
    ASSERT_EQ(renderer.shapes.size(), 3u);
    const ShapeInfo& line = renderer.shapes.at("line");
    const ShapeInfo& triangle = renderer.shapes.at("triangle");
    const ShapeInfo& ellipse = renderer.shapes.at("ellipse");
    EXPECT_EQ(line.primitive, GL_LINES);
    EXPECT_EQ(line.count, 2u);
    EXPECT_EQ(triangle.primitive, GL_TRIANGLES);
    EXPECT_EQ(triangle.count, 3u);
    EXPECT_EQ(ellipse.primitive, GL_TRIANGLE_FAN);
    EXPECT_EQ(ellipse.count, 52u);
    EXPECT_EQ(ellipse.primitiveCount, 50);
    for (const auto& [name, shape] : renderer.shapes) EXPECT_TRUE(glIsVertexArray(shape.vao)) << name;

    // The fan's last index closes it onto the first rim point.
    GLint elementBuffer = 0;
    glGetVertexArrayiv(ellipse.vao, GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    unsigned short indices[52] = {};
    glGetNamedBufferSubData(static_cast<GLuint>(elementBuffer), 0, sizeof(indices), indices);
    EXPECT_EQ(indices[0], 0);
    EXPECT_EQ(indices[50], 50);
    EXPECT_EQ(indices[51], 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Renderer2DGlTest, DrawsALineOnItsPixelRowInEitherDirection) {
    renderer.state.strokeColor = {1, 1, 1, 1};
    // Half-pixel coordinates put the line on pixel centres, away from rasterisation ties.
    renderer.Line(100.5, 100.5, 200.5, 100.5);
    renderer.Line(300.5, 200.5, 100.5, 200.5);
    renderer.Line(400.5, 300.5, 400.5, 100.5);
    for (int x : {105, 150, 195}) {
        ExpectPixel(x, 100, WHITE);
        ExpectPixel(x, 200, WHITE);
        ExpectPixel(x, 102, BLACK);
    }
    ExpectPixel(250, 200, WHITE);
    ExpectPixel(250, 100, BLACK);
    ExpectPixel(400, 200, WHITE);
    ExpectPixel(402, 200, BLACK);
    ExpectPixel(400, 310, BLACK);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Renderer2DGlTest, FillsAClockwiseTriangleEvenWithBackFacesCulled) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    renderer.state.noStroke = true;
    renderer.state.fillColor = {1, 0, 0, 1};
    renderer.Triangle(300, 300, 300, 500, 500, 300);  // clockwise as given
    glDisable(GL_CULL_FACE);
    ExpectPixel(320, 320, RED);
    ExpectPixel(390, 390, RED);
    ExpectPixel(320, 470, RED);
    ExpectPixel(410, 410, BLACK);  // beyond the hypotenuse
    ExpectPixel(290, 350, BLACK);
    ExpectPixel(350, 290, BLACK);
}

TEST_F(Renderer2DGlTest, StateTransformMovesAndTurnsTheShape) {
    renderer.state.noStroke = true;
    renderer.state.fillColor = {0, 1, 0, 1};
    renderer.Rotate(HALF_PI);
    renderer.Translate(600, 200);
    // The unit-ish triangle along +x from the origin ends up pointing up from (600, 200).
    renderer.Triangle(0, -20, 100, 0, 0, 20);
    ExpectPixel(600, 250, GREEN);
    ExpectPixel(600, 290, GREEN);
    ExpectPixel(650, 220, BLACK);
    ExpectPixel(100, 0, BLACK);
}

TEST_F(Renderer2DGlTest, DrawsADiscAndItsOutline) {
    renderer.state.noStroke = true;
    renderer.state.fillColor = {1, 1, 1, 1};
    renderer.Ellipse(700, 600, 25, 25);
    ExpectPixel(700, 600, WHITE);
    ExpectPixel(710, 600, WHITE);
    ExpectPixel(700, 590, WHITE);
    ExpectPixel(715, 600, BLACK);
    ExpectPixel(709, 609, BLACK);  // outside the round edge, inside its square

    renderer.ResetState();
    renderer.state.noFill = true;
    renderer.state.strokeColor = {0, 1, 0, 1};
    renderer.Ellipse(200.5, 600.5, 200, 100);  // rim through pixel centres
    ExpectPixel(200, 600, BLACK);  // only the outline
    ExpectPixel(300, 600, GREEN);
    ExpectPixel(100, 600, GREEN);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Renderer2DGlTest, LeavesNoProgramBoundAndLineWidthAtOne) {
    renderer.Line(0, 0, 10, 10);
    renderer.Triangle(0, 0, 10, 0, 0, 10);
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    EXPECT_EQ(renderer.command.lineWidth, 1.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Renderer2DGlTest, ReportsAMissingUniformOnEveryDrawAndStillDraws) {
    const TempFolder folder;  // of this test's own: tests run side by side
    const std::string fragment = folder.Write("polygon_without_colour.frag",
        "#version 450 core\nout vec4 c;\nvoid main() { c = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    LoadPolygonProgram(fragment);
    testing::internal::CaptureStdout();
    renderer.state.noStroke = true;
    renderer.Ellipse(500, 400, 40, 40);
    renderer.Ellipse(500, 400, 40, 40);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "uColor variable doesn't exist!!!\nuColor variable doesn't exist!!!\n");
    ExpectPixel(500, 400, RED);
}
}  // namespace
