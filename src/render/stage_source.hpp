// One way to turn a stage file into a compiled shader, for every program of the system (start-up, reload on
// save, the light's line program, the frame benchmark): read the file with its size bounded, expand its
// `#include "file"` lines, keep the compiler's file and line numbers true, compile.
#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A stage file larger than this is refused unread: the largest real stage is about 10 KB, and a file of tens of
// megabytes keeps the driver's compiler busy for minutes.
constexpr std::uintmax_t STAGE_FILE_SIZE_LIMIT = 1024 * 1024;
// The whole text of a stage with its includes expanded, held to a few files' worth (an include repeated
// many times, or included from files that include each other many times over).
constexpr std::size_t STAGE_TEXT_SIZE_LIMIT = 4 * STAGE_FILE_SIZE_LIMIT;
// Includes within includes: a loop of files that include each other stops here.
constexpr int INCLUDE_DEPTH_LIMIT = 8;
// In the text the compiler gets, line l of file n (files[n]) is numbered n x LINES_PER_FILE + l: more lines
// than a file within the size limit can have.
constexpr size_t LINES_PER_FILE = 10000000;

enum class StageProblem {
    None,
    Missing,     // the stage or an included file does not exist
    Unreadable,  // it exists but cannot be read (permissions, a folder, a device)
    TooLarge,    // over STAGE_FILE_SIZE_LIMIT, or the expanded text over STAGE_TEXT_SIZE_LIMIT
    BadInclude,  // an include line that names no plain file of the stage's folder, or nests too deep
};

struct StageSource {
    // What the compiler gets: the stage's text with each include line replaced by the included file, between
    // "#line" directives whose source-string number n is files[n].
    std::string text;
    // The stage file first, then each included file in the order it was first met.
    std::vector<std::string> files;
    StageProblem problem = StageProblem::None;
    std::string problemFile;  // the file at fault: the stage or one of its includes
    std::string message;      // one line: what is wrong with it
    // Empty when every file is UTF-8 text with something in it; else what is wrong and where ("file: line 3:
    // byte 0xE9 is not UTF-8 text"). The compiler is the judge at start-up; a reload refuses such a file.
    std::string textIssue;
};

// One file's text as it is on disk, read under the same bounds as a stage (not a regular file, too large:
// refused unread); problem None when text holds the whole file.
struct StageFileText {
    std::string text;
    StageProblem problem = StageProblem::None;
    std::string message;
};
StageFileText ReadStageFile(const std::string& path);

// Reads the stage at path and the files it includes. An include names a file of the stage's own folder:
// `#include "Vorlo_Lit_Fragment.glsl"`, no folder part, no absolute path, no "..".
StageSource ReadStageSource(const std::string& path);
// A stage whose text is not a file (the light's fixed line program): no includes.
StageSource StageSourceFromText(const std::string& name, const std::string& text);

struct CompiledStage {
    GLuint shader = 0;  // the caller attaches it (or not) and deletes it
    bool compiled = false;
    std::string log;  // the driver's log with source-string numbers replaced by the files' paths
};

// Compiles source as a stage of stageType: the one place a stage meets the compiler.
CompiledStage CompileStageSource(GLenum stageType, const StageSource& source);

// The driver's log with each message's source-string number ("0:12(5): error") replaced by the file it
// stands for ("../Shader/Vorlo_Fragment.frag:12(5): error").
std::string NameFilesInLog(const std::string& log, const std::vector<std::string>& files);

// One message of a compiler's log (already named by NameFilesInLog): its file, line and text.
struct CompileMessage {
    std::string file;
    int line = 0;
    std::string text;
};
// The messages of the log that name a file and a line, in log order.
std::vector<CompileMessage> ParseCompileLog(const std::string& log);
