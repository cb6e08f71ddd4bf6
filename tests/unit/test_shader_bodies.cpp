// Each piece of shader code is written once: no two stage files share a body, and a function of a shared file
// (included by the stages that need it) is defined in no other file. And no stage guesses which pass draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string ReadShader(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool IsStageFile(const fs::path& path) {
    static const std::set<std::string> stageExtensions = {".vert", ".frag", ".geo", ".tesc", ".tese"};
    return stageExtensions.count(path.extension().string()) > 0;
}

std::vector<fs::path> ShaderFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(VORLO_SHADER_DIR)) files.push_back(entry.path());
    return files;
}

// The file's own code: without its "#version" line, the comment lines right after it, blank lines and include
// lines (a stage that only includes a shared file has no body of its own).
std::string Body(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::string body;
    bool header = true;
    while (std::getline(lines, line)) {
        if (header && (line.rfind("#version", 0) == 0 || line.rfind("//", 0) == 0)) continue;
        header = false;
        if (line.empty() || line.rfind("#include", 0) == 0) continue;
        body += line + "\n";
    }
    return body;
}

// The functions the text defines, each from its signature ("float EdgePixels(vec4 a, vec4 b)" at the start of
// a line) to the closing brace at the start of a line.
std::vector<std::string> DefinedFunctions(const std::string& text) {
    static const std::regex signature(R"(\n[A-Za-z0-9]+ [A-Za-z_][A-Za-z0-9_]*\([^;{]*\)\s*\{)");
    std::vector<std::string> functions;
    for (std::sregex_iterator it(text.begin(), text.end(), signature), end; it != end; ++it) {
        const size_t start = static_cast<size_t>(it->position(0)) + 1;
        const size_t close = text.find("\n}", start);
        functions.push_back(text.substr(start, close == std::string::npos ? std::string::npos : close + 2 - start));
    }
    return functions;
}

std::set<std::string> Includes(const std::string& text) {
    static const std::regex include(R"re(\n#include "([^"]+)")re");
    std::set<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) names.insert((*it)[1].str());
    return names;
}
}  // namespace

TEST(ShaderBodies, NoTwoStageFilesShareABody) {
    std::map<std::string, std::string> fileOfBody;
    int stages = 0;
    for (const fs::path& file : ShaderFiles()) {
        if (!IsStageFile(file)) continue;
        ++stages;
        const std::string text = ReadShader(file);
        const std::string body = Body(text);
        if (body.empty()) {
            EXPECT_FALSE(Includes("\n" + text).empty()) << file << " has no code and includes none";
            continue;
        }
        const auto [first, isNew] = fileOfBody.emplace(body, file.filename().string());
        EXPECT_TRUE(isNew) << file.filename() << " has the body of " << first->second
                           << ": put it in a shared file and include it from both";
    }
    EXPECT_EQ(stages, 39) << "the stage files of the twelve programs";
}

// A shared file is there to be included: each is included by two files or more. And no function is written
// out the same in two files: the second copy belongs in a shared file.
TEST(ShaderBodies, SharedFilesAreIncludedAndNoFunctionIsWrittenTwice) {
    std::map<std::string, int> includers;
    std::map<std::string, std::string> fileOfFunction;
    int sharedFiles = 0;
    for (const fs::path& file : ShaderFiles()) {
        const std::string text = "\n" + ReadShader(file);
        const std::string name = file.filename().string();
        for (const std::string& included : Includes(text)) ++includers[included];
        if (!IsStageFile(file)) ++sharedFiles;
        for (const std::string& function : DefinedFunctions(text)) {
            if (function.rfind("void main()", 0) == 0) continue;
            const auto [first, isNew] = fileOfFunction.emplace(function, name);
            EXPECT_TRUE(isNew) << function.substr(0, function.find('\n')) << " of " << first->second
                               << " is written again in " << name;
        }
    }
    for (const fs::path& file : ShaderFiles()) {
        if (IsStageFile(file)) continue;
        EXPECT_GE(includers[file.filename().string()], 2) << file.filename() << " is included by fewer than two files";
    }
    EXPECT_GE(sharedFiles, 4);
    EXPECT_EQ(includers["Vorlo_View_Culling.glsl"], 3) << "the three tessellation control stages";
}

// A stage learns which pass draws it from a uniform the system sets ("depthPass", "fromLight"); comparing
// matrices would take a camera that happens to see what the light sees for the light.
TEST(ShaderBodies, NoStageGuessesItsPassByComparingMatrices) {
    for (const fs::path& file : ShaderFiles()) {
        const std::string text = ReadShader(file);
        EXPECT_EQ(text.find("== LmodeMat"), std::string::npos) << file;
        EXPECT_EQ(text.find("LmodeMat =="), std::string::npos) << file;
    }
}
