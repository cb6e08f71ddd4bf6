// Reading a stage file: what is refused and why (missing, unreadable, too large, a bad include), how includes
// expand with "#line" directives between the files, and how the compiler's log gets its file names back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "render/stage_source.hpp"
#include "support/temp_folder.hpp"

namespace fs = std::filesystem;

// Traces one nested expansion from start to end: the stage includes Outer.glsl, which includes
// Inner.glsl in its middle, so the text has to return to the right line of two different files.
TEST(StageSource, IncludesExpandBetweenLineDirectivesThatNameEachFile) {
    TempFolder folder;
    folder.Write("Inner.glsl", "float inner;\n");
    folder.Write("Outer.glsl", "float outerA;\n#include \"Inner.glsl\"\nfloat outerB;\n");
    // Spaces around the "#" and a comment after the file name must not hide the directive.
    const std::string stage =
        folder.Write("Stage.frag", "#version 450 core\n  #  include \"Outer.glsl\"  // the shared part\nvoid main() {}\n");
    const StageSource source = ReadStageSource(stage);
    ASSERT_EQ(source.problem, StageProblem::None) << source.message;
    // A file's place in this list is its number in the "#line" directives, so the order matters:
    // the stage is 0 and the includes follow as they are first reached.
    EXPECT_EQ(source.files, (std::vector<std::string>{stage, folder.File("Outer.glsl"), folder.File("Inner.glsl")}));
    EXPECT_EQ(source.text,
              "#version 450 core\n"
              "#line 10000001 1\nfloat outerA;\n"
              "#line 20000001 2\nfloat inner;\n"
              "#line 10000003 1\nfloat outerB;\n"
              "#line 3 0\nvoid main() {}\n");
    EXPECT_EQ(source.textIssue, "");
}

// Each refusal names the file at fault and says why, in one line.
TEST(StageSource, FilesThatCannotBecomeAStageAreRefusedWithTheReason) {
    TempFolder folder;
    folder.Write("Self.glsl", "#include \"Self.glsl\"\n");
    folder.Write("Big.glsl", std::string(STAGE_FILE_SIZE_LIMIT + 1, ' '));
    // With its newline this file is exactly at the limit for one file, so it is accepted alone.
    // Four of them make 4 * 1048576 = 4194304 bytes, and the "#line" directives between them push
    // the total over.
    folder.Write("Most.glsl", std::string(STAGE_FILE_SIZE_LIMIT - 1, ' ') + "\n");
    fs::create_directory(folder.File("Folder.frag"));
    // The relative target resolves in the link's own folder, so the link leads back to itself. The
    // name exists but cannot be opened, hence Unreadable and not Missing.
    fs::create_symlink("Loop.frag", folder.File("Loop.frag"));
    const struct {
        const char* what;
        std::string text;  // the stage's text; empty: the stage is the file named by `stage`
        const char* stage;
        StageProblem problem;
        // Not always the stage: a missing include is blamed itself, while a malformed include is
        // blamed on the file that contains it.
        const char* faultyFile;
        const char* mentions;
    } cases[] = {
        {"missing", "", "Nothing.frag", StageProblem::Missing, "Nothing.frag", "no such file"},
        {"a folder", "", "Folder.frag", StageProblem::Unreadable, "Folder.frag", "not a regular file"},
        {"a link to itself", "", "Loop.frag", StageProblem::Unreadable, "Loop.frag", "cannot be read"},
        {"too large", "", "Big.glsl", StageProblem::TooLarge, "Big.glsl", "over the limit of 1048576 bytes"},
        {"a missing include", "#include \"Gone.glsl\"\n", "S.frag", StageProblem::Missing, "Gone.glsl",
         "line 1: no such file"},
        {"an absolute include", "#include \"/etc/hostname\"\n", "S.frag", StageProblem::BadInclude, "S.frag",
         "folder part"},
        {"an include up the tree", "\n#include \"../Shader/x.glsl\"\n", "S.frag", StageProblem::BadInclude, "S.frag",
         "line 2: the include \"../Shader/x.glsl\" has a folder part"},
        {"an include of ..", "#include \"..\"\n", "S.frag", StageProblem::BadInclude, "S.frag", "is not a file"},
        {"an include without quotes", "#include <x.glsl>\n", "S.frag", StageProblem::BadInclude, "S.frag",
         "#include \"file\""},
        {"a file that includes itself", "#include \"Self.glsl\"\n", "S.frag", StageProblem::BadInclude, "Self.glsl",
         "nest deeper than 8"},
        {"an include that makes the text too large",
         "#include \"Most.glsl\"\n#include \"Most.glsl\"\n#include \"Most.glsl\"\n#include \"Most.glsl\"\n",
         "S.frag", StageProblem::TooLarge, "S.frag", "with its includes is over the limit of 4194304 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so each one with a text overwrites the S.frag of the case
        // before.
        if (!c.text.empty()) folder.Write(c.stage, c.text);
        const StageSource source = ReadStageSource(folder.File(c.stage));
        EXPECT_EQ(source.problem, c.problem);
        EXPECT_EQ(source.problemFile, folder.File(c.faultyFile));
        EXPECT_NE(source.message.find(c.mentions), std::string::npos) << source.message;
        EXPECT_EQ(source.message.find('\n'), std::string::npos) << source.message;
        // A refusal leaves no partial text, even when some includes had already been expanded.
        EXPECT_EQ(source.text, "");
    }
}

TEST(StageSource, AFileWithoutReadPermissionIsUnreadableNotMissing) {
    // Permission bits do not stop root from reading, so the refusal could not be provoked.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    const std::string stage = folder.Write("Locked.frag", "#version 450 core\n");
    fs::permissions(stage, fs::perms::none);
    const StageSource source = ReadStageSource(stage);
    EXPECT_EQ(source.problem, StageProblem::Unreadable);
    EXPECT_NE(source.message.find("cannot be read"), std::string::npos) << source.message;
}

// The compiler judges these at start-up; a reload refuses them before compiling.
TEST(StageSource, EmptyFilesAndBytesThatAreNotUtf8AreNotedWithTheirPlace) {
    TempFolder folder;
    // 0xE9 opens a three-byte sequence in UTF-8, but a newline follows it here.
    folder.Write("Latin1.glsl", "// ok\n// caf\xE9\n");
    EXPECT_EQ(ReadStageSource(folder.Write("Empty.frag", "")).textIssue, "the file is empty");
    const StageSource included = ReadStageSource(folder.Write("S.frag", "#version 450 core\n#include \"Latin1.glsl\"\n"));
    // A text issue is only noted beside the result; the read itself still succeeds.
    EXPECT_EQ(included.problem, StageProblem::None);
    EXPECT_EQ(included.textIssue, folder.File("Latin1.glsl") + ": line 2: byte 0xE9 is not UTF-8 text");
}

TEST(StageSource, TheLogNamesTheFilesAndItsMessagesAreReadBack) {
    const std::vector<std::string> files = {"../Shader/A.frag", "../Shader/B.glsl"};
    // The line number says the file: Mesa gives some messages a wrong source-string number (the 0 here).
    const std::string log = "0:12(5): error: syntax error\n0:10000003(1): error: `x' undeclared\n"
                            "0:70000001(1): beyond the list\nERROR: 1:10000004: other driver\nno place here";
    const std::string named = NameFilesInLog(log, files);
    EXPECT_EQ(named,
              "../Shader/A.frag:12(5): error: syntax error\n../Shader/B.glsl:3(1): error: `x' undeclared\n"
              "0:70000001(1): beyond the list\nERROR: ../Shader/B.glsl:4: other driver\nno place here");
    const std::vector<CompileMessage> messages = ParseCompileLog(named);
    // Five lines give four messages: the one beyond the list still has a place and counts, while
    // "no place here" starts none.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].file, "../Shader/A.frag");
    EXPECT_EQ(messages[0].line, 12);
    EXPECT_EQ(messages[0].text, "error: syntax error");
    EXPECT_EQ(messages[1].file, "../Shader/B.glsl");
    EXPECT_EQ(messages[1].line, 3);
    EXPECT_EQ(messages[3].file, "../Shader/B.glsl");
    EXPECT_EQ(messages[3].line, 4);
    // The "ERROR: " ahead of the place is dropped, whereas the "error: " after it in the first
    // message belongs to the text.
    EXPECT_EQ(messages[3].text, "other driver");
}
