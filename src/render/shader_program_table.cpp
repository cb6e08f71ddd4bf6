// Loading, guarded access and release of the twelve GLSL programs; the "reload" section at the end rebuilds
// them while the program runs.
#include "render/shader_program_table.hpp"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>

#include "render/exit_with_message.hpp"
#include "render/stage_source.hpp"
#include "render/startup_error.hpp"
#include "render/uniform_set_log.hpp"

ShaderProgramTable shaderPrograms;

namespace {
struct ProgramFiles {
    const char* vertex;
    const char* fragment;
    const char* geometry;        // "" when the program has no such stage
    const char* tessControl;     // ""
    const char* tessEvaluation;  // ""
};

// The one table of programs: row i is ProgramId i, with the name the "Shader errors" window shows.
struct ProgramRow {
    ProgramId id;
    const char* name;
    ProgramFiles files;
};

constexpr ProgramRow PROGRAMS[PROGRAM_COUNT] = {
    {ProgramId::Default, "Default",
     {"../Shader/Vorlo_Vertex.vert", "../Shader/Vorlo_Fragment.frag", "../Shader/Vorlo_Geometry.geo", "", ""}},
    {ProgramId::Noise, "Noise", {"../Shader/Vorlo_Vertex_Noise.vert", "../Shader/Vorlo_Fragment_Noise.frag", "", "", ""}},
    {ProgramId::Polygon, "Polygon",
     {"../Shader/Vorlo_Vertex_Polygon.vert", "../Shader/Vorlo_Fragment_Polygon.frag", "", "", ""}},
    {ProgramId::Shrink, "Shrink",
     {"../Shader/Vorlo_Vertex_Shrink.vert", "../Shader/Vorlo_Fragment_Shrink.frag",
      "../Shader/Vorlo_Geometry_Shrink.geo", "", ""}},
    {ProgramId::Bezier, "Bezier",
     {"../Shader/Vorlo_Vertex_Bezier.vert", "../Shader/Vorlo_Fragment_Bezier.frag",
      "../Shader/Vorlo_Geometry_Bezier.geo", "", ""}},
    {ProgramId::Explode, "Explode",
     {"../Shader/Vorlo_Vertex_Explode.vert", "../Shader/Vorlo_Fragment_Explode.frag",
      "../Shader/Vorlo_Geometry_Explode.geo", "", ""}},
    {ProgramId::Reso, "Reso",
     {"../Shader/Vorlo_Vertex_Reso.vert", "../Shader/Vorlo_Fragment_Reso.frag", "../Shader/Vorlo_Geometry_Reso.geo",
      "../Shader/Vorlo_Tess_Control_Reso.tesc", "../Shader/Vorlo_Tess_Evaluation_Reso.tese"}},
    {ProgramId::Grass, "Grass",
     {"../Shader/Vorlo_Vertex_Grass.vert", "../Shader/Vorlo_Fragment_Grass.frag",
      "../Shader/Vorlo_Geometry_Grass.geo", "../Shader/Vorlo_Tess_Control_Grass.tesc",
      "../Shader/Vorlo_Tess_Evaluation_Grass.tese"}},
    {ProgramId::Shadow, "Shadow",
     {"../Shader/Vorlo_Vertex_Shadow.vert", "../Shader/Vorlo_Fragment_Shadow.frag",
      "../Shader/Vorlo_Geometry_Shadow.geo", "", ""}},
    {ProgramId::Map, "Map", {"../Shader/Vorlo_Vertex_Map.vert", "../Shader/Vorlo_Fragment_Map.frag", "", "", ""}},
    {ProgramId::GrassFin, "GrassFin",
     {"../Shader/Vorlo_Vertex_GrassFin.vert", "../Shader/Vorlo_Fragment_GrassFin.frag",
      "../Shader/Vorlo_Geometry_GrassFin.geo", "../Shader/Vorlo_Tess_Control_GrassFin.tesc",
      "../Shader/Vorlo_Tess_Evaluation_GrassFin.tese"}},
    {ProgramId::Track, "Track",
     {"../Shader/Vorlo_Vertex_Track.vert", "../Shader/Vorlo_Fragment_Track.frag",
      "../Shader/Vorlo_Geometry_Track.geo", "", ""}},
};

constexpr bool RowsFollowProgramIds() {
    for (unsigned i = 0; i < PROGRAM_COUNT; ++i)
        if (static_cast<unsigned>(PROGRAMS[i].id) != i) return false;
    return true;
}
static_assert(RowsFollowProgramIds(), "row i of PROGRAMS must be ProgramId i");

// The stages of a program in the order they are compiled and attached; absent optional stages are left out.
struct StageFile {
    std::string path;
    GLenum type;
};
std::vector<StageFile> StagesOf(const std::string& vertex, const std::string& fragment, const std::string& geometry,
                                const std::string& tessControl, const std::string& tessEvaluation) {
    // The vertex and fragment stages are always compiled: an empty path fails when the file is opened.
    std::vector<StageFile> stages = {{vertex, GL_VERTEX_SHADER}, {fragment, GL_FRAGMENT_SHADER}};
    if (!geometry.empty()) stages.push_back({geometry, GL_GEOMETRY_SHADER});
    if (!tessControl.empty()) stages.push_back({tessControl, GL_TESS_CONTROL_SHADER});
    if (!tessEvaluation.empty()) stages.push_back({tessEvaluation, GL_TESS_EVALUATION_SHADER});
    return stages;
}

std::vector<StageFile> StagesOf(const ProgramFiles& files) {
    return StagesOf(files.vertex, files.fragment, files.geometry, files.tessControl, files.tessEvaluation);
}

bool HasStage(GLuint program, GLenum type) {
    GLuint shaders[5];
    GLsizei count = 0;
    glGetAttachedShaders(program, 5, &count, shaders);
    for (GLsizei i = 0; i < count; ++i) {
        GLint shaderType = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &shaderType);
        if (static_cast<GLenum>(shaderType) == type) return true;
    }
    return false;
}

bool IsStageType(GLenum type) {
    return type == GL_VERTEX_SHADER || type == GL_FRAGMENT_SHADER || type == GL_GEOMETRY_SHADER ||
           type == GL_TESS_CONTROL_SHADER || type == GL_TESS_EVALUATION_SHADER;
}

// Names the file and where it was looked for: the shaders are read relative to the working folder.
std::string MissingFileHint(const StageSource& source) {
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    const std::string includedBy = source.problemFile == source.files[0] ? "" : " (" + source.message + ")";
    return "missing: " + source.problemFile + includedBy + " (working folder: " + (error ? "unknown" : folder) +
           "); run vorlo from build/, or with ../Shader/ beside the working folder";
}

// At start-up a stage that cannot be read stops the program: a missing file (or a missing include) and one
// that exists but cannot be read each have their own message.
void StopOnUnreadableStage(const StageSource& source) {
    switch (source.problem) {
        case StageProblem::None:
            return;
        case StageProblem::Missing:
            throw StartupError("Shader file not found", MissingFileHint(source));
        case StageProblem::Unreadable:
            throw std::runtime_error("Error opening file " + source.problemFile);
        case StageProblem::TooLarge:
            throw std::runtime_error("Shader file too large: " + source.problemFile + " " + source.message);
        case StageProblem::BadInclude:
            throw std::runtime_error("Shader include refused: " + source.message);
    }
}

// The driver's info log of a program or shader, without its terminating zero.
template <typename GetLength, typename GetText>
std::string ReadInfoLog(GetLength getLength, GetText getText) {
    GLint length = 0;
    getLength(&length);
    if (length <= 0) return {};
    std::string text(length, '\0');
    getText(length, &text[0]);
    const size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

std::string ProgramInfoLog(GLuint program) {
    return ReadInfoLog([&](GLint* n) { glGetProgramiv(program, GL_INFO_LOG_LENGTH, n); },
                       [&](GLint n, char* t) { glGetProgramInfoLog(program, n, nullptr, t); });
}

const char* const CANNOT_CREATE_PROGRAM = "Cannot create program handle";

// A driver may link a program whose vertex or fragment stage failed to compile and was left out; such a
// program draws garbage, so it fails like a refused link. Empty when the program links and validates, else
// which check failed ("link" / "validate") and the message with the driver's log.
ShaderFailure LinkAndValidate(GLuint program) {
    GLint status = 0;
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 0 || !HasStage(program, GL_VERTEX_SHADER) || !HasStage(program, GL_FRAGMENT_SHADER))
        return {"", "link", "Failed to link shader program\n" + ProgramInfoLog(program)};
    glValidateProgram(program);
    glGetProgramiv(program, GL_VALIDATE_STATUS, &status);
    if (status == 0)
        return {"", "validate",
                "Failed to validate shader program for current OpenGL context\n" + ProgramInfoLog(program)};
    return {};
}

struct BuiltProgram {
    GLuint program = 0;  // 0 when no program object could be created
    bool ok = false;     // every stage went on, the program linked and validated
    ShaderFailure failure;
};

// The one way a program is built, at start-up and on reload: create it, hand each stage to compileStage (which
// compiles and attaches it, and says whether to go on), link, validate. The caller decides what a failure
// means; the program is returned even then, for the caller to keep or delete.
BuiltProgram BuildProgram(const std::vector<StageFile>& stages,
                          const std::function<bool(GLuint, const StageFile&)>& compileStage) {
    BuiltProgram built;
    built.program = glCreateProgram();
    if (built.program == 0) {
        built.failure.log = CANNOT_CREATE_PROGRAM;
        return built;
    }
    for (const StageFile& stage : stages)
        if (!compileStage(built.program, stage)) {
            built.failure.file = stage.path;
            return built;
        }
    built.failure = LinkAndValidate(built.program);
    built.ok = built.failure.file.empty();
    return built;
}
}  // namespace

const char* ProgramName(unsigned index) { return index < PROGRAM_COUNT ? PROGRAMS[index].name : "?"; }

std::vector<std::string> ProgramStageFiles(unsigned index) {
    std::vector<std::string> files;
    if (index >= PROGRAM_COUNT) return files;
    for (const StageFile& stage : StagesOf(PROGRAMS[index].files)) files.push_back(stage.path);
    return files;
}

ShaderProgramTable::~ShaderProgramTable() {
    for (GLuint program : programs) glDeleteProgram(program);
}

void ShaderProgramTable::Reset() {
    programs.clear();
    log.clear();
}

void ShaderProgramTable::LoadAll() {
    for (const ProgramRow& row : PROGRAMS)
        LoadProgram(row.files.vertex, row.files.fragment, row.files.geometry, row.files.tessControl,
                    row.files.tessEvaluation);
}

// At start-up a stage that fails to compile is reported and left out, and the link decides; a program that
// does not link or validate ends the process.
void ShaderProgramTable::LoadProgram(std::string vertexPath, std::string fragmentPath, std::string geometryPath,
                                     std::string tessControlPath, std::string tessEvaluationPath) {
    const auto compileAndGoOn = [this](GLuint program, const StageFile& stage) {
        CompileStage(program, stage.path, stage.type);
        return true;
    };
    const BuiltProgram built =
        BuildProgram(StagesOf(vertexPath, fragmentPath, geometryPath, tessControlPath, tessEvaluationPath),
                     compileAndGoOn);
    if (built.program == 0) throw std::runtime_error(CANNOT_CREATE_PROGRAM);
    if (!built.ok) FailProgram(built.failure.log);
    programs.push_back(built.program);
}

void ShaderProgramTable::FailProgram(const std::string& message) {
    log = message;
    ExitWithMessage("Unable to compile/link/validate shader programs\n" + log + "\n");
}

void ShaderProgramTable::CompileStage(GLuint program, std::string path, GLenum stageType) {
    const StageSource source = ReadStageSource(path);
    StopOnUnreadableStage(source);
    if (!IsStageType(stageType)) throw std::runtime_error("Incorrect shader type");

    const CompiledStage stage = CompileStageSource(stageType, source);
    if (!stage.compiled) {
        // One message for every stage type; the missing stage then fails the link.
        log = "Vertex shader compilation failed\n";
        if (!stage.log.empty()) {
            log += stage.log;
            std::fputs(log.c_str(), stdout);
            std::fflush(stdout);
        }
    } else {
        glAttachShader(program, stage.shader);
    }
    glDeleteShader(stage.shader);
}

GLuint ShaderProgramTable::GetHandle(unsigned index) const {
    if (index >= programs.size()) ExitWithMessage("Wrong Handle index\n" + log + "\n");
    return programs[index];
}

void SetUniformIfPresent(GLuint program, const char* name, int value) {
    uniformSets.Note(program, name);
    const GLint location = glGetUniformLocation(program, name);
    if (location >= 0) glUniform1i(location, value);
}

void SetUniformIfPresent(GLuint program, const char* name, float value) {
    uniformSets.Note(program, name);
    const GLint location = glGetUniformLocation(program, name);
    if (location >= 0) glUniform1f(location, value);
}

void SetUniformIfPresent(GLuint program, const char* name, const Vec3& value) {
    uniformSets.Note(program, name);
    const GLint location = glGetUniformLocation(program, name);
    if (location >= 0) glUniform3fv(location, 1, &value.x);
}

void SetUniformIfPresent(GLuint program, const char* name, const Vec4& value) {
    uniformSets.Note(program, name);
    const GLint location = glGetUniformLocation(program, name);
    if (location >= 0) glUniform4fv(location, 1, &value.x);
}

void SetUniformIfPresent(GLuint program, const char* name, const Mat4& value) {
    uniformSets.Note(program, name);
    const GLint location = glGetUniformLocation(program, name);
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, value.Data());
}

// ---- reload -------------------------------------------------------------------
// Live shader editing: each program is rebuilt from scratch, and only a program that passed every check
// replaces the old one. Every failure path deletes what it created.

void ShaderProgramTable::RequireUniforms(ProgramId program, std::vector<std::string> names) {
    requiredUniforms[static_cast<unsigned>(program)] = std::move(names);
}

namespace {
// What keeps a stage from going to the compiler on reload: it cannot be read, or it is not text.
std::string ReloadProblem(const StageSource& source) {
    if (source.problem == StageProblem::Missing && source.problemFile == source.files[0]) return "no such file";
    if (source.problem != StageProblem::None)
        return source.problemFile == source.files[0] ? source.message : source.problemFile + ": " + source.message;
    return source.textIssue;
}

// Compiles one stage and attaches it; on failure fills failure and returns false.
bool CompileStageForReload(GLuint program, const StageFile& stage, ShaderFailure& failure) {
    const StageSource source = ReadStageSource(stage.path);
    failure.log = ReloadProblem(source);
    if (!failure.log.empty()) return false;
    const CompiledStage compiled = CompileStageSource(stage.type, source);
    if (compiled.compiled) {
        glAttachShader(program, compiled.shader);
    } else {
        failure.log = compiled.log;
        if (failure.log.empty()) failure.log = "the stage did not compile (the driver gave no log)";
    }
    glDeleteShader(compiled.shader);
    return compiled.compiled;
}

bool LacksRequiredUniform(const std::vector<std::string>& required, GLuint program, ShaderFailure& failure) {
    for (const std::string& name : required)
        if (glGetUniformLocation(program, name.c_str()) < 0) {
            failure = {failure.program, "link",
                       "the scene needs the uniform \"" + name +
                           "\"; the program no longer uses it, so the compiler removed it"};
            return true;
        }
    return false;
}

// Rebuilds the program of one table row, stopping at the first stage that fails; returns 0 with the reason
// in failure.
GLuint ReloadProgram(unsigned index, const std::vector<std::string>& required, ShaderFailure& failure) {
    ShaderFailure stageFailure;
    const auto compileOrStop = [&stageFailure](GLuint program, const StageFile& stage) {
        return CompileStageForReload(program, stage, stageFailure);
    };
    BuiltProgram built = BuildProgram(StagesOf(PROGRAMS[index].files), compileOrStop);
    failure = built.failure;
    if (!stageFailure.log.empty()) failure.log = stageFailure.log;  // a stage stopped the build
    failure.program = PROGRAMS[index].name;
    if (built.ok && !LacksRequiredUniform(required, built.program, failure)) return built.program;
    if (built.program != 0) glDeleteProgram(built.program);  // its attached shaders go with it
    return 0;
}
}  // namespace

std::vector<ShaderFailure> ShaderProgramTable::ReloadAll() {
    std::vector<ShaderFailure> failures;
    for (unsigned index = 0; index < PROGRAM_COUNT && index < programs.size(); ++index) {
        ShaderFailure failure;
        const GLuint program = ReloadProgram(index, requiredUniforms[index], failure);
        if (program == 0) {
            log = failure.file + ": " + failure.log;
            failures.push_back(failure);
            continue;
        }
        glDeleteProgram(programs[index]);
        programs[index] = program;
    }
    return failures;
}
