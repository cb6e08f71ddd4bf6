// Shader stages that are copies on purpose stay copies: each program has its own files, so a fix made in one
// copy must reach the others. Only the opening lines (version and purpose comment) may differ. And no stage
// guesses which pass draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
const std::string SHADER_DIR = VORLO_SHADER_DIR;

std::string ReadShader(const std::string& name) {
    std::ifstream file(SHADER_DIR + "/" + name);
    EXPECT_TRUE(file.is_open()) << name;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The file without its "#version" line and the comment lines right after it.
std::string Body(const std::string& name) {
    std::istringstream lines(ReadShader(name));
    std::string line;
    std::string body;
    bool header = true;
    while (std::getline(lines, line)) {
        if (header && (line.rfind("#version", 0) == 0 || line.rfind("//", 0) == 0)) continue;
        header = false;
        body += line + "\n";
    }
    return body;
}

// The text of `function` from its signature line to the closing brace at the start of a line; empty when
// the file does not define it.
std::string FunctionText(const std::string& source, const std::string& function) {
    const std::regex signature("\n[a-z0-9]+ " + function + "\\(");
    std::smatch match;
    if (!std::regex_search(source, match, signature)) return {};
    const size_t start = static_cast<size_t>(match.position(0));
    const size_t end = source.find("\n}", start);
    return source.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

struct CopyGroup {
    const char* what;
    std::vector<std::string> files;
};
}  // namespace

TEST(ShaderCopies, StagesSharedByPurposeAreIdenticalBelowTheirHeader) {
    const CopyGroup groups[] = {
        {"lit vertex stage",
         {"Vorlo_Vertex.vert", "Vorlo_Vertex_Bezier.vert", "Vorlo_Vertex_Explode.vert", "Vorlo_Vertex_Shrink.vert"}},
        {"tessellated vertex stage", {"Vorlo_Vertex_Grass.vert", "Vorlo_Vertex_Reso.vert"}},
        {"lit fragment stage",
         {"Vorlo_Fragment_Shrink.frag", "Vorlo_Fragment_Explode.frag", "Vorlo_Fragment_Reso.frag"}},
    };
    for (const CopyGroup& group : groups) {
        const std::string first = Body(group.files[0]);
        EXPECT_FALSE(first.empty()) << group.files[0];
        for (size_t i = 1; i < group.files.size(); ++i)
            EXPECT_EQ(Body(group.files[i]), first)
                << group.what << ": " << group.files[i] << " drifted from " << group.files[0];
    }
}

// The view culling of the tessellation control stages (the clip-plane test and the on-screen edge length):
// every control stage that defines one of these functions defines it the same way.
TEST(ShaderCopies, ControlStageCullingFunctionsAreIdenticalWhereDefined) {
    const std::string stages[] = {"Vorlo_Tess_Control_Reso.tesc", "Vorlo_Tess_Control_Grass.tesc",
                                  "Vorlo_Tess_Control_GrassFin.tesc"};
    for (const char* function : {"EdgePixels", "OutsideView"}) {
        std::string reference;
        std::string referenceFile;
        int defining = 0;
        for (const std::string& stage : stages) {
            const std::string text = FunctionText(ReadShader(stage), function);
            if (text.empty()) continue;
            ++defining;
            if (reference.empty()) {
                reference = text;
                referenceFile = stage;
            } else {
                EXPECT_EQ(text, reference) << function << " in " << stage << " drifted from " << referenceFile;
            }
        }
        EXPECT_GE(defining, 2) << function << " is no longer shared";
    }
}

// A stage learns which pass draws it from a uniform the system sets ("depthPass", "fromLight"); comparing
// matrices would take a camera that happens to see what the light sees for the light.
TEST(ShaderCopies, NoStageGuessesItsPassByComparingMatrices) {
    for (const auto& entry : std::filesystem::directory_iterator(VORLO_SHADER_DIR)) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(text.str().find("== LmodeMat"), std::string::npos) << entry.path();
        EXPECT_EQ(text.str().find("LmodeMat =="), std::string::npos) << entry.path();
    }
}
