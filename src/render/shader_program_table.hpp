// The twelve GLSL programs, loaded from ../Shader/ at start-up and fetched by fixed index.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/math.hpp"

enum class ProgramId : uint32_t {
    Default = 0,
    Noise = 1,
    Polygon = 2,
    Shrink = 3,
    Bezier = 4,
    Explode = 5,
    Reso = 6,
    Grass = 7,
    Shadow = 8,
    Map = 9,
    GrassFin = 10,
    Track = 11,
};

constexpr unsigned PROGRAM_COUNT = 12;
// Where every stage file lies, relative to the working directory.
constexpr const char* SHADER_FOLDER = "../Shader/";

// Why a program was not rebuilt by ShaderProgramTable::ReloadAll.
struct ShaderFailure {
    std::string program;  // its ProgramId name ("Default", "Noise", ...)
    std::string file;     // the stage file at fault, or "link" / "validate" for the whole program
    std::string log;      // the driver's log, or what was wrong with the file
};

class ShaderProgramTable {
public:
    ~ShaderProgramTable();

    // Reads, compiles, links and validates one program; empty geometry/tessellation paths mean "absent".
    // Link and validation failures print the log and end the process with status 1.
    void LoadProgram(std::string vertexPath, std::string fragmentPath, std::string geometryPath,
                     std::string tessControlPath, std::string tessEvaluationPath);
    void CompileStage(GLuint program, std::string path, GLenum stageType);
    // Ends the process with "Wrong Handle index" when index is not below the number of programs.
    GLuint GetHandle(unsigned index) const;
    GLuint GetHandle(ProgramId id) const { return GetHandle(static_cast<unsigned>(id)); }
    // Loads the twelve programs of ProgramId in index order.
    void LoadAll();
    // Forgets every handle without deleting GL objects.
    void Reset();
    // Re-reads and rebuilds every program from its files, in index order and with the checks of start-up, but
    // never ends the process: a program that fails anywhere is not installed (its old handle keeps drawing)
    // and comes back as a failure. A replaced program is deleted.
    std::vector<ShaderFailure> ReloadAll();
    // Uniforms the drawing code cannot do without in one program (replacing any named before): a reload that
    // loses one of them is refused like a failed link. Kept by Reset: they belong to the code, not the context.
    void RequireUniforms(ProgramId program, std::vector<std::string> names);

    const std::vector<GLuint>& Programs() const { return programs; }
    const std::string& Log() const { return log; }

private:
    // Keeps message as the log, prints it under the failure line and ends the process with status 1.
    [[noreturn]] void FailProgram(const std::string& message);

    std::vector<GLuint> programs;
    std::string log;
    std::vector<std::string> requiredUniforms[PROGRAM_COUNT];
};

extern ShaderProgramTable shaderPrograms;

// The program's name in the table ("Default", "GrassFin", ...) and its stage files in stage order (vertex,
// fragment, then geometry and the tessellation stages it has), as paths from the working folder.
const char* ProgramName(unsigned index);
std::vector<std::string> ProgramStageFiles(unsigned index);

// Sets a uniform of the current program only when it declares it (location not negative).
void SetUniformIfPresent(GLuint program, const char* name, int value);
void SetUniformIfPresent(GLuint program, const char* name, float value);
void SetUniformIfPresent(GLuint program, const char* name, const Vec3& value);
void SetUniformIfPresent(GLuint program, const char* name, const Vec4& value);
void SetUniformIfPresent(GLuint program, const char* name, const Mat4& value);
