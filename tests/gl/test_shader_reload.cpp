// Live shader reload against the driver: a broken stage keeps the old program drawing and reports the log,
// a fixed file installs the new program, bad files of every kind are reported, uniforms reach the new program.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "geometry/mesh_library.hpp"
#include "objects/draw_object.hpp"
#include "objects/render_object.hpp"
#include "render/shader_program_table.hpp"
#include "render/stage_source.hpp"
#include "scenes/noise/noise_scene.hpp"
#include "support/gl_context.hpp"
#include "support/offscreen_target.hpp"

namespace fs = std::filesystem;

namespace {
constexpr int TARGET_SIZE = 32;
// Relative, so it depends on the working directory: once SetUpGl has moved into the scratch folder
// it names the copy, before that the repository's own file.
const char* const FRAGMENT_FILE = "../Shader/Vorlo_Fragment.frag";
// It reads no uniform at all, not even "color", and a reload must still accept it for the Default
// program.
const char* const MAGENTA_FRAGMENT = R"(#version 450 core
// Test stage: a flat colour.
out vec4 FragColor;
void main() { FragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Runs in a scratch working directory whose ../Shader/ is a copy of the repository's shaders, so the test can
// edit them; draws the Default program's unit plane over a small colour target.
class ShaderReloadTest : public GlTest {
protected:
    void SetUpGl() override {
        const fs::path repositoryShaders = fs::absolute("../Shader");
        ASSERT_TRUE(fs::exists(repositoryShaders / "Vorlo_Fragment.frag")) << "run from the build folder";
        originalDirectory = fs::current_path();
        scratch = fs::path(::testing::TempDir()) / ("vorlo_reload_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "run");
        fs::copy(repositoryShaders, scratch / "Shader");
        fs::current_path(scratch / "run");

        shaderPrograms.Reset();
        shaderPrograms.LoadAll();
        noiseScene.RequireProgramUniforms();  // as the program's start-up does
        goodFragment = ReadFile(FRAGMENT_FILE);

        target.emplace(TARGET_SIZE, TARGET_SIZE, GL_RGBA8, false);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
    }

    void TearDownGl() override {
        target.reset();
        // Leaves the scratch folder before deleting it, since it holds the current working
        // directory.
        fs::current_path(originalDirectory);
        fs::remove_all(scratch);
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        // A test may have put a folder at this path, which a stream could not open for writing, so
        // whatever is there goes first.
        fs::remove_all(path);
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before a reload reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Draws the plane (twice the target's size) with the Default program and returns the middle pixel.
    Rgba DrawDefault(RenderObject& object) {
        target->Clear(0, 0, 0, 0);
        const Mat4 fill = Mat4::Diagonal(4, 4, 1, 1);
        DrawObject(object, &fill, COLOUR_PASS);
        return target->Pixel(TARGET_SIZE / 2, TARGET_SIZE / 2);
    }

    RenderObject Plane() {
        RenderObject object;
        object.meshIndex = 0;
        object.programIndex = ProgramId::Default;
        object.color = {0.25f, 0.5f, 0.75f, 1};
        object.model = Mat4::Identity();
        object.normalMatrix = Mat4::Identity();
        return object;
    }

    fs::path originalDirectory;
    fs::path scratch;
    std::string goodFragment;
    std::optional<OffscreenTarget> target;
};
}  // namespace

TEST_F(ShaderReloadTest, ABrokenFragmentStageKeepsTheOldProgramDrawingAndReportsTheLog) {
    RenderObject plane = Plane();
    const GLuint before = shaderPrograms.GetHandle(ProgramId::Default);
    const Rgba goodImage = DrawDefault(plane);
    // Without this, two empty images would compare equal below and the test would pass with
    // nothing drawn.
    ASSERT_FALSE(goodImage == (Rgba{0, 0, 0, 0})) << "the Default program drew nothing";
    // A copy, not a reference: the reload changes the table's handles, and the old ones are
    // compared below.
    const std::vector<GLuint> oldHandles = shaderPrograms.Programs();

    WriteFile(FRAGMENT_FILE, goodFragment + "\nvoid broken() { this is not GLSL }\n");
    const std::vector<ShaderFailure> failures = shaderPrograms.ReloadAll();

    // Exactly one entry: a stage that fails to compile is not reported a second time as a link
    // failure.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].program, "Default");
    EXPECT_EQ(failures[0].file, FRAGMENT_FILE);
    EXPECT_NE(failures[0].log.find("error"), std::string::npos) << failures[0].log;
    EXPECT_EQ(shaderPrograms.GetHandle(ProgramId::Default), before);
    EXPECT_TRUE(glIsProgram(before));
    EXPECT_EQ(DrawDefault(plane), goodImage);
    // Every other program was rebuilt, and the programs it replaced are gone.
    for (unsigned i = 1; i < PROGRAM_COUNT; ++i) {
        // The handles are sure to differ only if a new program is created while the old one still
        // exists, as GL may hand out a freed name again.
        EXPECT_NE(shaderPrograms.GetHandle(i), oldHandles[i]) << i;
        EXPECT_FALSE(glIsProgram(oldHandles[i])) << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderReloadTest, AFixedFileInstallsTheNewProgramAndDeletesTheOld) {
    RenderObject plane = Plane();
    WriteFile(FRAGMENT_FILE, "#version 450 core\nvoid main() { oops }\n");
    ASSERT_EQ(shaderPrograms.ReloadAll().size(), 1u);
    const GLuint kept = shaderPrograms.GetHandle(ProgramId::Default);

    WriteFile(FRAGMENT_FILE, MAGENTA_FRAGMENT);
    EXPECT_TRUE(shaderPrograms.ReloadAll().empty());
    const GLuint installed = shaderPrograms.GetHandle(ProgramId::Default);
    EXPECT_NE(installed, kept);
    // A deleted program keeps its name while it is bound, so this also shows that the old one is
    // not left current.
    EXPECT_FALSE(glIsProgram(kept));
    GLint linked = 0, validated = 0;
    glGetProgramiv(installed, GL_LINK_STATUS, &linked);
    glGetProgramiv(installed, GL_VALIDATE_STATUS, &validated);
    EXPECT_TRUE(linked && validated);
    EXPECT_EQ(DrawDefault(plane), (Rgba{255, 0, 255, 255}));
}

TEST_F(ShaderReloadTest, UniformsAreSetOnTheReloadedProgram) {
    RenderObject plane = Plane();
    // Draws once before the reload, so that uniform state tied to the old program, if any were
    // kept, would show up as wrong values afterwards.
    DrawDefault(plane);
    ASSERT_TRUE(shaderPrograms.ReloadAll().empty());
    const GLuint program = shaderPrograms.GetHandle(ProgramId::Default);

    // Differs from the colour of the first draw, and its parts are exact in binary, so the values
    // read back can only come from the second draw.
    plane.color = {0.125f, 0.25f, 0.375f, 1};
    DrawDefault(plane);
    float color[4] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "color"), color);
    EXPECT_FLOAT_EQ(color[0], 0.125f);
    EXPECT_FLOAT_EQ(color[1], 0.25f);
    EXPECT_FLOAT_EQ(color[2], 0.375f);
    float mvp[16] = {};
    glGetUniformfv(program, glGetUniformLocation(program, "mvpMat"), mvp);
    // Elements 0 and 5 are the x and y scale, 4 each from DrawDefault's matrix; they lie on the
    // diagonal, so row or column order does not matter.
    EXPECT_FLOAT_EQ(mvp[0], 4);
    EXPECT_FLOAT_EQ(mvp[5], 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Files that cannot become a stage: each is reported with its path, and the old program stays.
TEST_F(ShaderReloadTest, BadFilesAreReportedAndTheOldProgramStays) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* logMentions;
    } cases[] = {
        {"deleted", [] { fs::remove(FRAGMENT_FILE); }, "no such file"},
        {"a link to itself (there, but unreadable)", [] {
             fs::remove(FRAGMENT_FILE);
             fs::create_symlink("Vorlo_Fragment.frag", FRAGMENT_FILE);
         }, "cannot be read"},
        {"over the size limit", [this] {
             WriteFile(FRAGMENT_FILE, goodFragment + std::string(STAGE_FILE_SIZE_LIMIT, ' '));
         }, "over the limit of 1048576 bytes"},
        {"an included file missing", [this] {
             WriteFile(FRAGMENT_FILE, "#version 450 core\n#include \"Gone.glsl\"\n" + goodFragment.substr(18));
         }, "../Shader/Gone.glsl: included by ../Shader/Vorlo_Fragment.frag: line 2: no such file"},
        {"emptied", [] { WriteFile(FRAGMENT_FILE, ""); }, "empty"},
        {"a folder", [] { fs::remove(FRAGMENT_FILE); fs::create_directory(FRAGMENT_FILE); }, "not a regular file"},
        {"a byte that is not UTF-8, in a comment", [this] {
             WriteFile(FRAGMENT_FILE, "// caf\xE9\n" + goodFragment);
         }, "line 1: byte 0xE9"},
        {"a cut-off UTF-8 sequence at the end", [this] { WriteFile(FRAGMENT_FILE, goodFragment + "// \xC3"); },
         "not UTF-8"},
    };
    RenderObject plane = Plane();
    const Rgba goodImage = DrawDefault(plane);
    const GLuint before = shaderPrograms.GetHandle(ProgramId::Default);
    for (const auto& c : cases) {
        c.spoil();
        const std::vector<ShaderFailure> failures = shaderPrograms.ReloadAll();
        ASSERT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(failures[0].file, FRAGMENT_FILE) << c.what;
        EXPECT_NE(failures[0].log.find(c.logMentions), std::string::npos) << c.what << ": " << failures[0].log;
        EXPECT_EQ(shaderPrograms.GetHandle(ProgramId::Default), before) << c.what;
        EXPECT_EQ(DrawDefault(plane), goodImage) << c.what;
        WriteFile(FRAGMENT_FILE, goodFragment);
    }
    // UTF-8 text outside plain ASCII is fine in a comment.
    WriteFile(FRAGMENT_FILE, "// caf\xC3\xA9 \xE2\x82\xAC\n" + goodFragment);
    EXPECT_TRUE(shaderPrograms.ReloadAll().empty());
}

TEST_F(ShaderReloadTest, ALinkFailureAndAMissingRequiredUniformAreReported) {
    // A fragment stage whose input no earlier stage writes fails only at link time.
    WriteFile("../Shader/Vorlo_Fragment_Map.frag",
              "#version 450 core\nin vec3 neverWritten;\nout vec4 c;\nvoid main() { c = vec4(neverWritten, 1); }\n");
    // The Noise scene cannot place its grid without "rotMat"; a vertex stage that stops using it is refused.
    std::string noiseVertex = ReadFile("../Shader/Vorlo_Vertex_Noise.vert");
    const size_t turn = noiseVertex.find("rotMat * vec4(aPosition, 1.0)");
    // If the shader's wording changes, the test stops here instead of replacing at an invalid
    // position.
    ASSERT_NE(turn, std::string::npos);
    // Swaps the six letters of "rotMat" for an identity matrix: the expression is still valid
    // GLSL, but no longer uses the uniform.
    noiseVertex.replace(turn, 6, "mat4(1)");
    WriteFile("../Shader/Vorlo_Vertex_Noise.vert", noiseVertex);
    const GLuint noiseBefore = shaderPrograms.GetHandle(ProgramId::Noise);
    const std::vector<ShaderFailure> failures = shaderPrograms.ReloadAll();
    // Two different programs fail in one reload, and both are reported, Noise before Map.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].program, "Noise");
    EXPECT_NE(failures[0].log.find("rotMat"), std::string::npos) << failures[0].log;
    EXPECT_EQ(failures[1].program, "Map");
    // A link failure belongs to no single file, so the entry says "link" in place of a path.
    EXPECT_EQ(failures[1].file, "link");
    EXPECT_EQ(shaderPrograms.GetHandle(ProgramId::Noise), noiseBefore);
}
