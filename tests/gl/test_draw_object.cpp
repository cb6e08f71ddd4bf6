// DrawObject against the driver: the uniforms it sends, programs without uniforms, the grass texture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_table.hpp"
#include "geometry/mesh_library.hpp"
#include "objects/draw_object.hpp"
#include "render/light.hpp"
#include "render/shader_program_table.hpp"
#include "scenes/final/final_scene.hpp"
#include "scenes/model/mesh_scene.hpp"
#include "scenes/shadow/shadow_scene.hpp"
#include "support/gl_context.hpp"
#include "support/offscreen_target.hpp"
#include "support/temp_folder.hpp"

namespace {
// Uses every uniform DrawObject knows, so the linker keeps them all; the tiny factor keeps positions intact.
const char* const ALL_UNIFORMS_VERTEX = R"(#version 450 core
layout(location = 0) in vec3 aPosition;
uniform vec4 color; uniform vec3 light; uniform mat4 mvpMat; uniform mat4 rotMat; uniform mat4 nrmMat;
uniform int islight; uniform int toon; uniform int fog; uniform vec3 fogColor; uniform float Mindist;
uniform float Maxdist; uniform float uShrink; uniform float TessLevelInner; uniform float TessLevelOuter;
uniform int sphere; uniform int mesh; uniform float explode; uniform mat4 LmodeMat; uniform int depth;
uniform int backlight; uniform int shaderBias; uniform int sea; uniform int depthPass; uniform int fromLight;
void main() {
    float all = color.x + light.x + fogColor.x + Mindist + Maxdist + uShrink + TessLevelInner + TessLevelOuter
              + explode + float(islight + toon + fog + sphere + mesh + depth + backlight + shaderBias + sea + depthPass + fromLight)
              + rotMat[0][0] + nrmMat[0][0] + LmodeMat[0][0] + mvpMat[0][0];
    gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0) + vec4(all * 1e-30);
})";
// No uniform name has a location in this program, and no matrix sent can move the plane: its
// corners at 0.5 simply double to 1.
const char* const PLAIN_VERTEX = R"(#version 450 core
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition.xy * 2.0, 0.0, 1.0); })";
// The target keeps only red, so a covered pixel reads 1 and an untouched one keeps the cleared 0.
const char* const WHITE_FRAGMENT = R"(#version 450 core
out vec4 FragColor;
void main() { FragColor = vec4(1.0); })";
// Writes the texel of unit 0 under each pixel, so the texture's content can be read back.
const char* const NOISE_FRAGMENT = R"(#version 450 core
layout(binding = 0) uniform sampler2D grassNoise;
out vec4 FragColor;
void main() { FragColor = vec4(texelFetch(grassNoise, ivec2(gl_FragCoord.xy), 0).r, 0.0, 0.0, 1.0); })";

// Side of the square target in pixels. NOISE_FRAGMENT fetches texel (x, y) for pixel (x, y), so
// the grass image must be at least this wide and high.
constexpr int TARGET_SIZE = 64;

// Draws one object into a small float target and reads back what arrived. A test loads its probe
// programs, sets the object and the global light and scenes, shares those settings where they
// matter, calls DrawObject, then asks GL for uniforms, bindings or pixels. The light and the
// scenes are globals, not members, so a test that needs a value there sets it itself.
class DrawObjectTest : public GlTest {
protected:
    void SetUpGl() override {
        // LoadPrograms counts on an empty table: its first program must get index 0.
        shaderPrograms.Reset();
        // Made here and not as a plain member, since it needs the GL context. A 32-bit float
        // channel returns values unrounded, which the exact comparison of the grass image needs.
        target.emplace(TARGET_SIZE, TARGET_SIZE, GL_R32F, false);
        target->Clear(0, 0, 0, 0);
        // With depth test and culling off, neither a stored depth nor the winding of the plane's
        // triangles can drop a pixel.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        object = RenderObject();
        object.meshIndex = 0;  // the unit plane covers the whole target at twice its size
        // The model and normal matrices have different diagonals, so one sent in place of the
        // other shows up in the comparison.
        object.model = Mat4::Diagonal(2, 3, 4, 1);
        object.normalMatrix = Mat4::Diagonal(5, 6, 7, 1);
    }

    void TearDownGl() override {
        // Released at this point instead of in the fixture's destructor, because deleting GL
        // objects needs a current context.
        target.reset();
    }

    // Loads `count` copies of one program, so index count - 1 is a program of its own.
    void LoadPrograms(const char* vertex, const char* fragment, unsigned count) {
        const std::string vertexPath = WriteTemp("vert", vertex);
        const std::string fragmentPath = WriteTemp("frag", fragment);
        // A ProgramId's number is the index in the table, so a test of Grass loads Grass + 1
        // copies and one that covers several ids loads PROGRAM_COUNT.
        for (unsigned i = 0; i < count; ++i) shaderPrograms.LoadProgram(vertexPath, fragmentPath, "", "", "");
    }

    // In this test's own folder: tests run side by side, each with its own stages.
    std::string WriteTemp(const char* extension, const char* text) const {
        return folder.Write(std::string("draw_object_test.") + extension, text);
    }
    // GoogleTest builds a new fixture object for each test, so the folder is new each time too.
    TempFolder folder;

    // One float per pixel, row after row: pixel (5, 17) is at 17 * 64 + 5 = 1093.
    std::vector<float> ReadTarget() const { return target->ReadRed(); }

    // GL answers -1 for a name the program lacks or the linker dropped. The check reports the name
    // but lets the test go on, so one run can list several missing uniforms.
    static GLint Location(GLuint program, const char* name) {
        const GLint location = glGetUniformLocation(program, name);
        EXPECT_GE(location, 0) << name;
        return location;
    }
    static float Float(GLuint program, const char* name) {
        // A failed query leaves the NaN in place, and NaN equals nothing, so the caller's
        // comparison fails as well.
        float value = NAN;
        glGetUniformfv(program, Location(program, name), &value);
        return value;
    }
    static int Int(GLuint program, const char* name) {
        // No test here expects -1, so a query that wrote nothing cannot pass for a real value.
        int value = -1;
        glGetUniformiv(program, Location(program, name), &value);
        return value;
    }
    // The count must match the uniform's type (3 for a vec3, 4 for a vec4, 16 for a mat4): GL
    // writes as many floats as the type has and is not told the vector's size.
    static std::vector<float> Floats(GLuint program, const char* name, int count) {
        std::vector<float> values(count, NAN);
        glGetUniformfv(program, Location(program, name), values.data());
        return values;
    }
    // Copies the 16 floats in the order they are stored and sent, so that a mismatch prints as two
    // lists of numbers.
    static std::vector<float> MatrixValues(const Mat4& m) { return std::vector<float>(m.Data(), m.Data() + 16); }

    std::optional<OffscreenTarget> target;
    RenderObject object;
};

// Uniforms keep their values in the program object, so they can be read back after the draw.
TEST_F(DrawObjectTest, SendsEveryUniformOfTheObjectLightAndScenes) {
    LoadPrograms(ALL_UNIFORMS_VERTEX, WHITE_FRAGMENT, 1);
    object.color = {0.1f, 0.2f, 0.3f, 0.4f};
    object.toon = true;
    // Read back as the uniform "mesh", and the mesh whose GL objects must be gone after the draw.
    object.meshIndex = 2;
    light.position = {1, 1, 1};
    light.directional = false;
    light.mvp = Mat4::Diagonal(9, 8, 7, 6);
    // Only the first component is set; the check below expects the other two still at their 0.
    meshScene.fogColor[0] = 0.25f;
    meshScene.fogMin = 3;
    meshScene.fogMax = 11;
    meshScene.shrinkSize = 0.5f;
    meshScene.levelInner = 5;
    meshScene.levelOuter = 7;
    meshScene.sphereMode = true;
    meshScene.explodeAmount = 1.25f;
    shadowScene.backlight = true;
    shadowScene.shaderBias = false;  // on at the start: off tells the switch reached the program
    ShareObjectDrawSettings();  // as the program does before a scene draws
    const Mat4 viewProjection = Mat4::Diagonal(1, 2, 3, 4);

    DrawObject(object, &viewProjection, DEPTH_FROM_LIGHT_PASS);
    const GLuint program = shaderPrograms.GetHandle(ProgramId::Default);
    EXPECT_EQ(Floats(program, "color", 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    // Seen from the origin, a light at (1, 1, 1) is the square root of 3 away, so each component
    // of the unit vector is 1 / 1.732 = 0.577.
    const float third = 1 / std::sqrt(3.0f);
    for (float component : Floats(program, "light", 3)) EXPECT_NEAR(component, third, 1e-6f);
    // The matrix handed in arrives as it is and the model matrix goes separately as rotMat: their
    // product would have the diagonal 2, 6, 12, 4.
    EXPECT_EQ(Floats(program, "mvpMat", 16), MatrixValues(viewProjection));
    EXPECT_EQ(Floats(program, "rotMat", 16), MatrixValues(object.model));
    EXPECT_EQ(Floats(program, "nrmMat", 16), MatrixValues(Mat4::Diagonal(5, 6, 7, 1)));
    EXPECT_EQ(Floats(program, "LmodeMat", 16), MatrixValues(light.mvp));
    EXPECT_EQ(Int(program, "islight"), 0);
    EXPECT_EQ(Int(program, "toon"), 1);
    // Fog is off here, yet its colour and both distances are sent all the same.
    EXPECT_EQ(Int(program, "fog"), 0);
    EXPECT_EQ(Floats(program, "fogColor", 3), (std::vector<float>{0.25f, 0, 0}));
    // Small whole numbers, 0.5 and 1.25 are exact in a float, so these can be compared without a
    // tolerance.
    EXPECT_EQ(Float(program, "Mindist"), 3);
    EXPECT_EQ(Float(program, "Maxdist"), 11);
    EXPECT_EQ(Float(program, "uShrink"), 0.5f);
    EXPECT_EQ(Float(program, "TessLevelInner"), 5.0f);
    EXPECT_EQ(Float(program, "TessLevelOuter"), 7.0f);
    EXPECT_EQ(Int(program, "sphere"), 1);
    EXPECT_EQ(Int(program, "mesh"), 2);
    EXPECT_EQ(Float(program, "explode"), 1.25f);
    EXPECT_EQ(Int(program, "depth"), 0);
    EXPECT_EQ(Int(program, "backlight"), 1);
    EXPECT_EQ(Int(program, "shaderBias"), 0);
    EXPECT_EQ(Int(program, "sea"), 0);
    EXPECT_EQ(Int(program, "depthPass"), 1);  // the pass is told, never guessed from the matrices
    EXPECT_EQ(Int(program, "fromLight"), 1);

    GLint current = -1, vao = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    // The draw unbinds its program and vertex array, so later GL calls cannot change them by
    // accident.
    EXPECT_EQ(current, 0);
    EXPECT_EQ(vao, 0);
    GLint patchVertices = 0;
    glGetIntegerv(GL_PATCH_VERTICES, &patchVertices);
    // Three vertices to a patch: each triangle of the mesh is one patch for the tessellation
    // stages.
    EXPECT_EQ(patchVertices, 3);
    // The draw releases the mesh's objects when done, so drawing the same mesh again, as
    // EachDrawSendsThePassItBelongsTo does, cannot count on them.
    EXPECT_FALSE(glIsVertexArray(meshes[2].vao));
    EXPECT_FALSE(glIsBuffer(meshes[2].vbo));
    EXPECT_FALSE(glIsBuffer(meshes[2].ebo));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A light marker that follows the day cycle takes its normal matrix from the light and its fog
// from finalScene, where the test above got both from the object and meshScene.
TEST_F(DrawObjectTest, MarkerTakesTheLightsNormalMatrixAndDayCycleFog) {
    LoadPrograms(ALL_UNIFORMS_VERTEX, WHITE_FRAGMENT, 1);
    object.isLight = true;
    object.dayCycle = true;
    light.markerNormal = Mat4::Identity();
    light.directional = true;
    // The length of 700 is there to be removed: turned round and brought to length 1, this front
    // gives the expected light vector (0, 1, 0).
    light.front = {0, -700, 0};
    finalScene.time = 0;
    finalScene.fogMin = 10;
    finalScene.fogMax = 90;
    ShareObjectDrawSettings();
    const Mat4 viewProjection = Mat4::Identity();

    DrawObject(object, &viewProjection, COLOUR_PASS);
    const GLuint program = shaderPrograms.GetHandle(ProgramId::Default);
    // The object itself is changed, not just the uniform: SetUpGl had given it the diagonal 5, 6,
    // 7, 1.
    EXPECT_EQ(MatrixValues(object.normalMatrix), MatrixValues(Mat4::Identity()));
    EXPECT_EQ(Floats(program, "nrmMat", 16), MatrixValues(Mat4::Identity()));
    EXPECT_EQ(Int(program, "islight"), 1);
    const std::vector<float> lightVector = Floats(program, "light", 3);
    EXPECT_FLOAT_EQ(std::fabs(lightVector[0]), 0);
    EXPECT_FLOAT_EQ(lightVector[1], 1);
    EXPECT_FLOAT_EQ(std::fabs(lightVector[2]), 0);
    const std::vector<float> fog = Floats(program, "fogColor", 3);
    // At time 0 the fog has the colour of the noon sky: no red, 0.7 green, 0.9 blue.
    EXPECT_FLOAT_EQ(fog[0], 0);
    EXPECT_FLOAT_EQ(fog[1], 0.7f);
    EXPECT_FLOAT_EQ(fog[2], 0.9f);
    EXPECT_EQ(Float(program, "Mindist"), 10);
    EXPECT_EQ(Float(program, "Maxdist"), 90);
}

TEST_F(DrawObjectTest, ProgramWithoutUniformsStillDraws) {
    LoadPrograms(PLAIN_VERTEX, WHITE_FRAGMENT, 1);
    const Mat4 viewProjection = Mat4::Identity();
    DrawObject(object, &viewProjection, COLOUR_PASS);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<float> pixels = ReadTarget();
    EXPECT_EQ(pixels[0], 1.0f);
    // Index 64 * 64 / 2 + 32 = 2080 is column 32 of row 32. With the corner pixel above it shows
    // that the plane reaches both the edge and the middle.
    EXPECT_EQ(pixels[TARGET_SIZE * TARGET_SIZE / 2 + TARGET_SIZE / 2], 1.0f);
}

TEST_F(DrawObjectTest, GrassDrawSamplesTheGrassImageOnUnitZeroAndDeletesIt) {
    LoadPrograms(PLAIN_VERTEX, NOISE_FRAGMENT, static_cast<int>(ProgramId::Grass) + 1);
    // Neighbouring texels differ by 0.001 (texel 2345 holds 0.345), so an image shifted by a texel
    // fails the comparison.
    for (int i = 0; i < IMAGE_PIXELS; ++i)
        meshScene.grassNoise[i] = static_cast<float>(i % 1000) / 1000.0f;
    ShareObjectDrawSettings();
    object.programIndex = ProgramId::Grass;
    object.primitive = GL_TRIANGLES;  // the probe program has no tessellation stages
    const Mat4 viewProjection = Mat4::Identity();

    DrawObject(object, &viewProjection, COLOUR_PASS);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const std::vector<float> pixels = ReadTarget();
    // The same (x, y) is looked up with two row lengths, TARGET_SIZE in the target and IMAGE_SIZE
    // in the image. The last row and column are included to catch a wrong scale.
    for (int y : {0, 17, 63})
        for (int x : {0, 5, 63})
            EXPECT_EQ(pixels[y * TARGET_SIZE + x], meshScene.grassNoise[y * IMAGE_SIZE + x]) << x << ", " << y;

    // Deleting the bound texture leaves unit 0 with no texture: nothing of the draw is kept.
    GLint unit = 0, bound = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unit, GL_TEXTURE0);
    EXPECT_EQ(bound, 0);
}

TEST_F(DrawObjectTest, OtherProgramsCreateNoGrassTexture) {
    LoadPrograms(PLAIN_VERTEX, NOISE_FRAGMENT, static_cast<int>(ProgramId::Grass) + 1);
    // The probe texture marks unit 0: a grass image bound there by the draw would push it out, and
    // so would a draw that unbinds the unit.
    GLuint probe = 0;
    glGenTextures(1, &probe);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, probe);
    object.programIndex = ProgramId::Explode;
    const Mat4 viewProjection = Mat4::Identity();
    DrawObject(object, &viewProjection, COLOUR_PASS);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(probe));
    glDeleteTextures(1, &probe);
}

// Each draw is told its own pass: nothing of an earlier pass is left behind for the next draw.
TEST_F(DrawObjectTest, EachDrawSendsThePassItBelongsTo) {
    LoadPrograms(ALL_UNIFORMS_VERTEX, WHITE_FRAGMENT, 1);
    // The values expected in the program after a draw in the given pass.
    struct Case {
        const char* name;
        PassContext pass;
        int depthPass, sea, fromLight;
    };
    // The order matters. Uniforms stay in the program, so a colour draw after the depth pass and
    // another after the water would show a 1 left behind. The Light Mode case has fromLight
    // without depthPass, so neither may be derived from the other.
    const Case cases[] = {
        {"depth from the light", DEPTH_FROM_LIGHT_PASS, 1, 0, 1},
        {"colour", COLOUR_PASS, 0, 0, 0},
        {"water", WATER_PASS, 0, 1, 0},
        {"colour through the light (Light Mode)", {PassKind::Colour, true}, 0, 0, 1},
        {"colour again after the water", COLOUR_PASS, 0, 0, 0},
    };
    const Mat4 viewProjection = Mat4::Identity();
    const GLuint program = shaderPrograms.GetHandle(ProgramId::Default);
    for (const Case& c : cases) {
        DrawObject(object, &viewProjection, c.pass);
        EXPECT_EQ(Int(program, "depthPass"), c.depthPass) << c.name;
        EXPECT_EQ(Int(program, "sea"), c.sea) << c.name;
        EXPECT_EQ(Int(program, "fromLight"), c.fromLight) << c.name;
    }
}

// The Shadow program samples the shadow scene's map on unit 0, GrassFin the final scene's on unit 1 (after
// its grass image went to unit 0); other programs bind no depth map.
TEST_F(DrawObjectTest, DepthMapGoesToTheUnitItsProgramSamples) {
    // The fetched depth has to reach the output or the linker would drop the sampler; times 1e-30
    // it leaves the 1.0 unchanged. The sampler names no binding, so it starts on unit 0 and reads
    // 1 only if the draw sets it.
    const char* const depthMapFragment = R"(#version 450 core
uniform sampler2D depthMap;
out vec4 FragColor;
void main() { FragColor = vec4(texelFetch(depthMap, ivec2(0), 0).r * 1e-30 + 1.0); })";
    // One program per id, so a sampler set for one case cannot show up in another.
    LoadPrograms(PLAIN_VERTEX, depthMapFragment, PROGRAM_COUNT);
    GLuint maps[2] = {0, 0};
    glGenTextures(2, maps);
    for (GLuint map : maps) {
        glBindTexture(GL_TEXTURE_2D, map);
        // A single 4 x 4 level is enough, as the shader fetches only texel (0, 0).
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT32, 4, 4);
    }
    shadowScene.depthTexture = maps[0];
    finalScene.depthTexture = maps[1];
    ShareObjectDrawSettings();
    // The unit left active by the draw, the texture bound on that unit, and the unit the sampler
    // points to.
    struct Case {
        ProgramId program;
        GLenum activeUnit;
        GLuint boundThere;
        int sampler;
    };
    const GLuint untouched = 0;
    const Case cases[] = {
        {ProgramId::Shadow, GL_TEXTURE0, maps[0], 0},
        {ProgramId::GrassFin, GL_TEXTURE1, maps[1], 1},
        {ProgramId::Default, GL_TEXTURE0, untouched, 0},
    };
    const Mat4 viewProjection = Mat4::Identity();
    for (const Case& c : cases) {
        // Both units are emptied and unit 0 made active before each case, because the GrassFin
        // draw ends on unit 1 and the maps stay bound after their draws.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        object.programIndex = c.program;
        object.primitive = GL_TRIANGLES;  // the probe program has no tessellation stages
        DrawObject(object, &viewProjection, COLOUR_PASS);
        const unsigned index = static_cast<unsigned>(c.program);
        GLint unit = 0, bound = -1;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        // This query answers for the active unit only, so the unit is read and checked along with
        // it.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLenum>(unit), c.activeUnit) << index;
        EXPECT_EQ(static_cast<GLuint>(bound), c.boundThere) << index;
        EXPECT_EQ(Int(shaderPrograms.GetHandle(c.program), "depthMap"), c.sampler) << index;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The scenes outlive this test, so they must not keep the names of textures about to be
    // deleted.
    shadowScene.depthTexture = finalScene.depthTexture = 0;
    glDeleteTextures(2, maps);
}
}  // namespace
