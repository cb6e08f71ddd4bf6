// Reading a stage with its includes, compiling it, and putting file names back into the compiler's log.
//
// Contents: reading one file -- text check -- includes -- compiling -- the log
#include "render/stage_source.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

// ---- reading one file ----------------------------------------------------------------------

namespace {
struct FileRead {
    std::string text;
    StageProblem problem = StageProblem::None;
    std::string message;
};

// The whole file, refused before a byte is read when it is missing, not a regular file (a folder, a FIFO that
// would block, a device) or over the size limit.
FileRead ReadBoundedFile(const std::string& path) {
    FileRead read;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        read.problem = StageProblem::Missing;
        read.message = "no such file";
        return read;
    }
    if (error) {
        read.problem = StageProblem::Unreadable;
        read.message = "cannot be read: " + error.message();
        return read;
    }
    if (!fs::is_regular_file(status)) {
        read.problem = StageProblem::Unreadable;
        read.message = "not a regular file";
        return read;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > STAGE_FILE_SIZE_LIMIT) {
        read.problem = StageProblem::TooLarge;
        read.message = "is " + std::to_string(size) + " bytes, over the limit of " +
                       std::to_string(STAGE_FILE_SIZE_LIMIT) + " bytes for a stage file";
        return read;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        read.problem = StageProblem::Unreadable;
        read.message = std::string("cannot be read: ") + std::strerror(errno);
        return read;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        read.problem = StageProblem::Unreadable;
        read.message = "cannot be read: the read failed";
        return read;
    }
    read.text = text.str();
    return read;
}

// ---- text check --------------------------------------------------------------------------------

// Length of the UTF-8 sequence starting at text[i], or 0 when the bytes there are not valid UTF-8.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

// Empty when the text is UTF-8 throughout, else where the first byte that is not.
std::string Utf8Issue(const std::string& text) {
    size_t line = 1;
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[i]));
            return "line " + std::to_string(line) + ": byte " + hex + " is not UTF-8 text";
        }
        if (text[i] == '\n') ++line;
        i += length;
    }
    return {};
}

// ---- includes ----------------------------------------------------------------------------------

size_t SkipBlanks(const std::string& line, size_t at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    return at;
}

// True for a line that is an include directive ("#include", "  # include"); from then on `rest` is what
// follows the word.
bool IsIncludeLine(const std::string& line, std::string& rest) {
    size_t at = SkipBlanks(line, 0);
    if (at >= line.size() || line[at] != '#') return false;
    at = SkipBlanks(line, at + 1);
    if (line.compare(at, 7, "include") != 0) return false;
    rest = line.substr(at + 7);
    return true;
}

// The name between the quotes of `"file"`, followed by nothing but blanks or a comment; false otherwise.
bool QuotedName(const std::string& rest, std::string& name) {
    size_t at = SkipBlanks(rest, 0);
    if (at >= rest.size() || rest[at] != '"') return false;
    const size_t close = rest.find('"', at + 1);
    if (close == std::string::npos) return false;
    name = rest.substr(at + 1, close - at - 1);
    const size_t after = SkipBlanks(rest, close + 1);
    return after >= rest.size() || rest[after] == '\r' || rest.compare(after, 2, "//") == 0;
}

// Why an include's name is refused, or empty: only a plain file name, so every include stays in the folder of
// the stage files.
std::string RefusedIncludeName(const std::string& name) {
    if (name.empty()) return "names no file";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "\"" + name + "\" has a folder part: only files beside the stage can be included";
    if (name == "." || name == "..") return "\"" + name + "\" is not a file";
    return {};
}

// Every file's lines are numbered from its own multiple of LINES_PER_FILE, and "#line" also gives its
// source-string number: Mesa puts a wrong source-string number on some messages (0 on an undeclared name), the
// line number alone then still says which file the message is about.
constexpr size_t MAX_STAGE_FILES = 200;  // keeps the last file's numbers below the largest GLSL int

std::string LineDirective(size_t fileNumber, int line) {
    return "#line " + std::to_string(fileNumber * LINES_PER_FILE + static_cast<size_t>(line)) + " " +
           std::to_string(fileNumber);
}

class IncludeExpander {
public:
    explicit IncludeExpander(StageSource& source) : source(source) {}

    // Appends the file's text, includes expanded; false once anything failed (source says what).
    bool Expand(const std::string& path, const std::string& text, int depth) {
        const size_t fileNumber = NumberOf(path);
        if (std::string issue = Utf8Issue(text); !issue.empty() && source.textIssue.empty())
            source.textIssue = path + ": " + issue;
        std::istringstream lines(text);
        std::string line;
        int lineNumber = 0;
        while (std::getline(lines, line)) {
            ++lineNumber;
            std::string rest, name;
            if (!IsIncludeLine(line, rest)) {
                Append(line);
                continue;
            }
            const std::string where = path + ": line " + std::to_string(lineNumber) + ": ";
            if (!QuotedName(rest, name))
                return Fail(StageProblem::BadInclude, path, where + "write an include as #include \"file\"");
            if (std::string refused = RefusedIncludeName(name); !refused.empty())
                return Fail(StageProblem::BadInclude, path, where + "the include " + refused);
            if (depth + 1 > INCLUDE_DEPTH_LIMIT)
                return Fail(StageProblem::BadInclude, path,
                            where + "includes nest deeper than " + std::to_string(INCLUDE_DEPTH_LIMIT) +
                                " files (do two files include each other?)");
            const std::string included = (fs::path(path).parent_path() / name).string();
            const FileRead read = ReadBoundedFile(included);
            if (read.problem != StageProblem::None)
                return Fail(read.problem, included, "included by " + where + read.message);
            const size_t includedNumber = NumberOf(included);
            if (includedNumber >= MAX_STAGE_FILES)
                return Fail(StageProblem::BadInclude, path,
                            where + "a stage may take at most " + std::to_string(MAX_STAGE_FILES) + " files");
            Append(LineDirective(includedNumber, 1));
            if (!Expand(included, read.text, depth + 1)) return false;
            Append(LineDirective(fileNumber, lineNumber + 1));
        }
        return source.problem == StageProblem::None;
    }

private:
    size_t NumberOf(const std::string& path) {
        for (size_t i = 0; i < source.files.size(); ++i)
            if (source.files[i] == path) return i;
        source.files.push_back(path);
        return source.files.size() - 1;
    }

    void Append(const std::string& line) {
        if (source.problem != StageProblem::None) return;
        source.text += line;
        source.text += '\n';
        if (source.text.size() > STAGE_TEXT_SIZE_LIMIT)
            Fail(StageProblem::TooLarge, source.files[0],
                 "with its includes is over the limit of " + std::to_string(STAGE_TEXT_SIZE_LIMIT) + " bytes");
    }

    bool Fail(StageProblem problem, const std::string& file, const std::string& message) {
        if (source.problem != StageProblem::None) return false;
        source.problem = problem;
        source.problemFile = file;
        source.message = message;
        source.text.clear();
        return false;
    }

    StageSource& source;
};

// A file without a final line break keeps that: the text goes to the compiler as it was written.
void KeepLastLineOpen(StageSource& source, const std::string& text) {
    if (!text.empty() && text.back() != '\n' && !source.text.empty() && source.text.back() == '\n')
        source.text.pop_back();
}
}  // namespace

StageFileText ReadStageFile(const std::string& path) {
    const FileRead read = ReadBoundedFile(path);
    return {read.text, read.problem, read.message};
}

StageSource ReadStageSource(const std::string& path) {
    StageSource source;
    source.files.push_back(path);
    const FileRead read = ReadBoundedFile(path);
    if (read.problem != StageProblem::None) {
        source.problem = read.problem;
        source.problemFile = path;
        source.message = read.message;
        return source;
    }
    if (read.text.empty()) source.textIssue = "the file is empty";
    if (IncludeExpander(source).Expand(path, read.text, 0)) KeepLastLineOpen(source, read.text);
    return source;
}

StageSource StageSourceFromText(const std::string& name, const std::string& text) {
    StageSource source;
    source.files.push_back(name);
    source.text = text;
    return source;
}

// ---- compiling ---------------------------------------------------------------------------------

namespace {
std::string ShaderInfoLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    glGetShaderInfoLog(shader, length, nullptr, &text[0]);
    text.resize(std::strlen(text.c_str()));
    return text;
}
}  // namespace

CompiledStage CompileStageSource(GLenum stageType, const StageSource& source) {
    CompiledStage stage;
    stage.shader = glCreateShader(stageType);
    const char* text = source.text.c_str();
    glShaderSource(stage.shader, 1, &text, nullptr);
    glCompileShader(stage.shader);
    GLint compiled = 0;
    glGetShaderiv(stage.shader, GL_COMPILE_STATUS, &compiled);
    stage.compiled = compiled != 0;
    stage.log = NameFilesInLog(ShaderInfoLog(stage.shader), source.files);
    return stage;
}

// ---- the log -------------------------------------------------------------------------------------

namespace {
// The longest log line looked at for a place: a message quoting a huge token is left as it is.
constexpr size_t PLACE_SEARCH_LENGTH = 4096;

size_t SkipPrefix(const std::string& line) {
    for (const char* prefix : {"ERROR: ", "WARNING: "})
        if (line.compare(0, std::strlen(prefix), prefix) == 0) return std::strlen(prefix);
    return 0;
}

size_t SkipDigits(const std::string& line, size_t at) {
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    return at;
}
}  // namespace

// Mesa writes "0:12(5): error: ...", others "ERROR: 0:12: ..." or "0(12) : error ...": a source-string
// number, then the line number, which says the file (LINES_PER_FILE) and the line in it.
std::string NameFilesInLog(const std::string& log, const std::vector<std::string>& files) {
    std::istringstream lines(log);
    std::string line;
    std::string named;
    while (std::getline(lines, line)) {
        const size_t start = SkipPrefix(line);
        const size_t end = SkipDigits(line, start);
        const size_t lineEnd = end < line.size() ? SkipDigits(line, end + 1) : end;
        const bool placed = end > start && end < line.size() && (line[end] == ':' || line[end] == '(') &&
                            lineEnd > end + 1 && lineEnd - end < 12;
        if (placed) {
            const size_t number = std::stoull(line.substr(end + 1, lineEnd - end - 1));
            const size_t file = number / LINES_PER_FILE;
            if (file < files.size())
                line = line.substr(0, start) + files[file] + line[end] + std::to_string(number % LINES_PER_FILE) +
                       line.substr(lineEnd);
        }
        named += line + "\n";
    }
    if (!log.empty() && log.back() != '\n' && !named.empty()) named.pop_back();
    return named;
}

// "<file>:<line>(<column>): <text>" or "<file>:<line>: <text>"; the file is everything before the last ':'
// that is followed by the line number.
std::vector<CompileMessage> ParseCompileLog(const std::string& log) {
    std::vector<CompileMessage> messages;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = SkipPrefix(line);
        const size_t searchEnd = std::min(line.size(), PLACE_SEARCH_LENGTH);
        for (size_t colon = line.find(':', start); colon != std::string::npos && colon < searchEnd;
             colon = line.find(':', colon + 1)) {
            const size_t digitsEnd = SkipDigits(line, colon + 1);
            if (digitsEnd == colon + 1 || digitsEnd - colon > 9 || colon == start) continue;
            size_t after = digitsEnd;
            if (after < line.size() && line[after] == '(') after = line.find(')', after);
            if (after == std::string::npos) break;
            if (after < line.size() && line[after] == ')') ++after;
            if (after < line.size() && line[after] != ':' && line[after] != ' ') continue;
            while (after < line.size() && (line[after] == ':' || line[after] == ' ')) ++after;
            messages.push_back({line.substr(start, colon - start),
                                std::stoi(line.substr(colon + 1, digitsEnd - colon - 1)), line.substr(after)});
            break;
        }
    }
    return messages;
}
