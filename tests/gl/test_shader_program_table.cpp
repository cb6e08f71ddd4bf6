// The program table against the real driver: the twelve shader files, attach order, and every failure path.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "render/shader_program_table.hpp"
#include "render/stage_source.hpp"
#include "render/startup_error.hpp"
#include "support/gl_context.hpp"
#include "support/temp_folder.hpp"

namespace {
// The paths below are default member initialisers, so their files are written while the fixture is
// constructed, before the body of a test runs. A test can pass them straight to a table, and adds
// files of its own through WriteShader.
class ProgramTableTest : public GlTest {
protected:
    // Writes a shader file in this test's own folder (tests run side by side) and returns its path.
    std::string WriteShader(const std::string& name, const std::string& text) { return folder.Write(name, text); }

    // Must stay declared above the path strings: members are initialised in declaration order, and
    // each string's initialiser writes through this folder.
    TempFolder folder;

    const std::string vertex = WriteShader("ok.vert",
        "#version 450 core\nlayout(location = 0) in vec3 p;\nvoid main() { gl_Position = vec4(p, 1.0); }\n");
    const std::string fragment = WriteShader("ok.frag",
        "#version 450 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    // The file exists and can be read, so a test that uses it meets a compile error and not the
    // missing-file path.
    const std::string brokenFragment = WriteShader("broken.frag", "#version 450 core\nvoid main() { oops }\n");
    const std::string brokenGeometry = WriteShader("broken.geo", "#version 450 core\nnot glsl at all\n");
};

// Asks the driver, not the table, which stages a program has. The types come back in the order the
// driver lists them, which the stage order test compares directly.
std::vector<GLuint> AttachedShaderTypes(GLuint program) {
    GLuint shaders[8];
    GLsizei count = 0;
    // Eight slots leave room beyond the five stages a program here can have; count says how many
    // were filled, so the loop reads no unset entry.
    glGetAttachedShaders(program, 8, &count, shaders);
    std::vector<GLuint> types;
    for (GLsizei i = 0; i < count; ++i) {
        GLint type = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
        types.push_back(static_cast<GLuint>(type));
    }
    return types;
}
}  // namespace

TEST_F(ProgramTableTest, LoadsTheTwelveProgramsInIndexOrder) {
    ShaderProgramTable table;
    table.LoadAll();
    // GetHandle exits the whole process on an index past the end, so the size is asserted before
    // the loop asks for each slot.
    ASSERT_EQ(table.Programs().size(), PROGRAM_COUNT);
    for (unsigned i = 0; i < PROGRAM_COUNT; ++i) {
        GLint linked = 0, validated = 0;
        glGetProgramiv(table.GetHandle(i), GL_LINK_STATUS, &linked);
        // The validate status is false until a program has been validated, so this also shows that
        // loading ran that step.
        glGetProgramiv(table.GetHandle(i), GL_VALIDATE_STATUS, &validated);
        EXPECT_TRUE(linked && validated) << "program " << i;
    }
    // Vertex and fragment only for Noise, Polygon and Map; all five stages for the tessellated programs.
    EXPECT_EQ(AttachedShaderTypes(table.GetHandle(ProgramId::Noise)).size(), 2u);
    EXPECT_EQ(AttachedShaderTypes(table.GetHandle(ProgramId::Map)).size(), 2u);
    EXPECT_EQ(AttachedShaderTypes(table.GetHandle(ProgramId::Reso)).size(), 5u);
    EXPECT_EQ(AttachedShaderTypes(table.GetHandle(ProgramId::Default)).size(), 3u);
    // A failed optional stage is skipped with a log entry, so an empty log means none was dropped
    // on the way.
    EXPECT_EQ(table.Log(), "");
}

TEST_F(ProgramTableTest, ProgramsDeclareTheInputsTheSystemSets) {
    ShaderProgramTable table;
    table.LoadAll();
    struct Expected {
        ProgramId program;
        const char* uniform;
    };
    const Expected required[] = {
        {ProgramId::Default, "mvpMat"},  {ProgramId::Default, "rotMat"},  {ProgramId::Default, "nrmMat"},
        {ProgramId::Default, "light"},   {ProgramId::Default, "islight"}, {ProgramId::Default, "toon"},
        {ProgramId::Default, "fog"},     {ProgramId::Default, "fogColor"}, {ProgramId::Default, "Mindist"},
        {ProgramId::Default, "Maxdist"}, {ProgramId::Default, "color"},
        {ProgramId::Noise, "mvpMat"}, {ProgramId::Noise, "rotMat"}, {ProgramId::Noise, "noise"},
        {ProgramId::Polygon, "uModel_to_NDC"}, {ProgramId::Polygon, "uColor"}, {ProgramId::Map, "depthmap"},
    };
    // The location is -1 for a name that is not active, which includes a uniform that is declared
    // but never used. A shader edit that merely stops using one of these therefore fails here.
    for (const Expected& e : required)
        EXPECT_GE(glGetUniformLocation(table.GetHandle(e.program), e.uniform), 0)
            << "program " << static_cast<unsigned>(e.program) << " lacks " << e.uniform;
}

// The expected order is that of LoadProgram's arguments, with geometry after fragment, not the
// order of the pipeline. An empty path leaves its stage out, so three shaders are attached and not
// five.
TEST_F(ProgramTableTest, OptionalStagesAttachInStageOrder) {
    const std::string geometry = WriteShader("pass.geo",
        "#version 450 core\nlayout(triangles) in;\nlayout(triangle_strip, max_vertices = 3) out;\n"
        "void main() { for (int i = 0; i < 3; ++i) { gl_Position = gl_in[i].gl_Position; EmitVertex(); } }\n");
    ShaderProgramTable table;
    table.LoadProgram(vertex, fragment, geometry, "", "");
    const std::vector<GLuint> expected = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_GEOMETRY_SHADER};
    EXPECT_EQ(AttachedShaderTypes(table.GetHandle(0)), expected);
}

// Geometry is optional, but only an empty path skips it: a path that names no file is an error.
// The vertex and fragment files are good, so the failure comes from the third path, and the table
// must still be empty afterwards.
TEST_F(ProgramTableTest, MissingFileStopsWithoutAppending) {
    ShaderProgramTable table;
    try {
        table.LoadProgram(vertex, fragment, "/nonexistent/Vorlo_Geometry.geo", "", "");
        FAIL() << "expected an error";
    } catch (const StartupError& error) {
        EXPECT_STREQ(error.what(), "Shader file not found");
        // The line that says what to do names the file and the folder it was looked for from.
        EXPECT_NE(error.hint.find("/nonexistent/Vorlo_Geometry.geo"), std::string::npos) << error.hint;
        EXPECT_NE(error.hint.find(std::filesystem::current_path().string()), std::string::npos) << error.hint;
    }
    EXPECT_TRUE(table.Programs().empty());
}

// A stage that cannot be read stops start-up; a missing file (or include) and an unreadable one say different
// things, and a file over the size limit says which file and what the limit is, in one line.
TEST_F(ProgramTableTest, EachUnreadableStageStopsStartUpWithItsOwnMessage) {
    std::filesystem::create_symlink("loop.geo", folder.File("loop.geo"));
    std::filesystem::create_directory(folder.File("folder.geo"));
    const std::string large = WriteShader("large.geo", std::string(STAGE_FILE_SIZE_LIMIT + 10, '\n'));
    const std::string includesGone = WriteShader("gone.geo", "#version 450 core\n#include \"gone.glsl\"\n");
    const struct {
        std::string geometry;
        std::string message;
        std::string hintMentions;  // empty: the error is one line without a hint
    } cases[] = {
        {folder.File("loop.geo"), "Error opening file " + folder.File("loop.geo"), ""},
        {folder.File("folder.geo"), "Error opening file " + folder.File("folder.geo"), ""},
        {large, "Shader file too large: " + large + " is " + std::to_string(STAGE_FILE_SIZE_LIMIT + 10) +
                    " bytes, over the limit of 1048576 bytes for a stage file", ""},
        {includesGone, "Shader file not found", "missing: " + folder.File("gone.glsl") + " (included by " +
                                                    includesGone + ": line 2: no such file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geometry);
        ShaderProgramTable table;
        try {
            table.LoadProgram(vertex, fragment, c.geometry, "", "");
            ADD_FAILURE() << "expected an error";
        } catch (const StartupError& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_NE(error.hint.find(c.hintMentions), std::string::npos) << error.hint;
            EXPECT_FALSE(c.hintMentions.empty()) << "a hint where none was expected: " << error.hint;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
            EXPECT_TRUE(c.hintMentions.empty());
        }
        EXPECT_TRUE(table.Programs().empty());
    }
}

// The compiler's messages name the file and the line where the fault is, in an included file or in the stage
// below an include.
TEST_F(ProgramTableTest, CompileMessagesNameTheIncludedFileAndTheTrueLine) {
    WriteShader("shared.glsl", "// shared part\nfloat Shared() { return 1.0; }\nfloat Broken() { return nope; }\n");
    WriteShader("fine.glsl", "// shared part\nfloat Shared() { return 1.0; }\n");
    const struct {
        std::string stageText;
        std::string faultyFile;
        int line;
    } cases[] = {
        {"#version 450 core\n#include \"shared.glsl\"\nout vec4 c;\nvoid main() { c = vec4(Shared()); }\n",
         "shared.glsl", 3},
        {"#version 450 core\n// a comment\n#include \"fine.glsl\"\nout vec4 c;\nvoid main() { c = vec4(oops); }\n",
         "stage.frag", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageText);
        const StageSource source = ReadStageSource(WriteShader("stage.frag", c.stageText));
        const CompiledStage stage = CompileStageSource(GL_FRAGMENT_SHADER, source);
        glDeleteShader(stage.shader);
        EXPECT_FALSE(stage.compiled);
        const std::vector<CompileMessage> messages = ParseCompileLog(stage.log);
        ASSERT_FALSE(messages.empty()) << stage.log;
        EXPECT_EQ(messages[0].file, folder.File(c.faultyFile)) << stage.log;
        EXPECT_EQ(messages[0].line, c.line) << stage.log;
    }
}

TEST_F(ProgramTableTest, UnknownStageTypeIsRefused) {
    ShaderProgramTable table;
    const GLuint program = glCreateProgram();
    try {
        // The file is a valid vertex shader, so only the stage type can cause the error.
        table.CompileStage(program, vertex, GL_COMPUTE_SHADER);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Incorrect shader type");
    }
}

// A geometry stage that does not compile is dropped and the program is still built from the other
// two, hence one table entry with two shaders attached.
TEST_F(ProgramTableTest, FailedOptionalStageIsSkippedAndLogged) {
    ShaderProgramTable table;
    testing::internal::CaptureStdout();
    table.LoadProgram(vertex, fragment, brokenGeometry, "", "");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(table.Programs().size(), 1u);
    EXPECT_EQ(AttachedShaderTypes(table.GetHandle(0)).size(), 2u);
    // rfind with position 0 matches only at the start of the text. The message says "Vertex" here
    // although the stage that failed is the geometry one.
    EXPECT_EQ(out.rfind("Vertex shader compilation failed\n", 0), 0u) << out;
    EXPECT_EQ(table.Log(), out);
}

// Death tests re-run the test in a fresh process (its own window); standard output is sent to the
// stream the death-test matcher reads.
class ProgramTableDeathTest : public ProgramTableTest {
protected:
    FreshProcessDeathTests style;
};

// Unlike a broken geometry stage, a broken fragment stage ends the process: its compile message
// comes first, then the link failure, then exit code 1. The exit happens in the child process, so
// the test itself carries on.
TEST_F(ProgramTableDeathTest, BrokenFragmentPrintsCompileThenLinkFailureAndExits) {
    ShaderProgramTable table;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            table.LoadProgram(vertex, brokenFragment, "", "", "");
        },
        ::testing::ExitedWithCode(1),
        "Vertex shader compilation failed\n.+Unable to compile/link/validate shader programs\n"
        "Failed to link shader program\n.*\n$");
}

TEST_F(ProgramTableDeathTest, IndexOutOfRangePrintsTheLogAndExits) {
    ShaderProgramTable table;
    table.LoadProgram(vertex, fragment, "", "", "");
    // Shows that index 0 works with one program loaded, so index 1 below is the first one out of
    // range.
    EXPECT_NE(table.GetHandle(0), 0u);
    EXPECT_EXIT(
        {
            dup2(2, 1);
            table.GetHandle(1);
        },
        ::testing::ExitedWithCode(1), "Wrong Handle index\n\n$");
    // A negative index converts to a huge unsigned one and fails the same guard.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            table.GetHandle(static_cast<unsigned>(-1));
        },
        ::testing::ExitedWithCode(1), "Wrong Handle index\n\n$");
}
