// Documents on disk: what a read refuses before and while parsing, the one-item-per-line layout, and saves
// that replace a file whole or leave it as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "json/json_file.hpp"
#include "support/temp_folder.hpp"

namespace {
// One refused read. The function pointer takes only lambdas without captures, so a row builds what
// it needs in the folder it is handed. The error is compared whole, so a change of wording in the
// reader must be repeated here.
struct BadRead {
    const char* name;
    std::string (*make)(const TempFolder& folder);  // returns the path to read
    const char* error;
};

// A valid JSON array of exactly that many bytes: two brackets around bytes - 2 spaces. The size
// must be at least 2, because the unsigned subtraction would wrap below that. As the text is
// valid, nothing but its size can get it refused.
std::string Padded(size_t bytes) { return "[" + std::string(bytes - 2, ' ') + "]"; }

// Whitespace alone counts as empty, so "blank" gets the same message as a file of no bytes. 1e39
// would fit a double but is above the largest float, about 3.4e38, so its row pins the reader to
// float range. The repeated key sits one level down, which a check of the outermost object alone
// would miss.
const BadRead BAD_READS[] = {
    {"missing file", [](const TempFolder& f) { return f.File("none.json"); },
     "cannot be read: No such file or directory"},
    {"folder", [](const TempFolder& f) { return f.path; }, "is a folder, not a file"},
    {"below a plain file", [](const TempFolder& f) { return f.Write("plain", "{}") + "/track.json"; },
     "cannot be read: Not a directory"},
    {"device", [](const TempFolder&) { return std::string("/dev/null"); }, "is not a regular file"},
    {"one byte over 1 MB", [](const TempFolder& f) { return f.Write("big.json", Padded(1024 * 1024 + 1)); },
     "is larger than 1 MB (1048577 bytes)"},
    {"empty", [](const TempFolder& f) { return f.Write("empty.json", ""); }, "is empty"},
    {"blank", [](const TempFolder& f) { return f.Write("blank.json", " \n\t\n"); }, "is empty"},
    {"trailing comma", [](const TempFolder& f) { return f.Write("comma.json", "{\n  \"a\": 1,\n}"); },
     "is not valid JSON: parse error at line 3, column 1: syntax error while parsing object key - unexpected '}'; "
     "expected string literal"},
    {"not a number", [](const TempFolder& f) { return f.Write("nan.json", "[NaN]"); },
     "is not valid JSON: parse error at line 1, column 2: syntax error while parsing value - invalid literal; "
     "last read: '[N'"},
    {"beyond float", [](const TempFolder& f) { return f.Write("huge.json", "[1e39]"); },
     "is not valid JSON: number overflow parsing '1e39'"},
    {"repeated key", [](const TempFolder& f) { return f.Write("twice.json", R"({"a": {"b": 1, "b": 2}})"); },
     "the key \"b\" appears twice in one object"},
};

TEST(JsonFile, RefusesBadFilesWithOneLineThatSaysWhy) {
    for (const BadRead& bad : BAD_READS) {
        // A new folder for each row keeps one row's files from affecting the next.
        TempFolder folder;
        const JsonRead read = ReadJsonFile(bad.make(folder));
        EXPECT_EQ(read.error, bad.error) << bad.name;
        // A refused file must not hand back a half-parsed document.
        EXPECT_TRUE(read.document.is_null()) << bad.name;
    }
}

// The size limit is inclusive: 1048576 bytes pass here, while the table above has 1048577 refused.
TEST(JsonFile, ReadsAFileOfExactly1MbAndKeysRepeatedOnlyAcrossObjects) {
    TempFolder folder;
    const JsonRead full = ReadJsonFile(folder.Write("full.json", Padded(1024 * 1024)));
    EXPECT_EQ(full.error, "");
    EXPECT_TRUE(full.document.is_array());
    // The key "a" occurs in four different objects, once in each, so seen keys have to be tracked
    // per object and not per document.
    const JsonRead nested = ParseJson(R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})");
    EXPECT_EQ(nested.error, "");
    EXPECT_EQ(nested.document["b"][1]["a"], 2);
}

TEST(JsonFile, LaysOutFieldsAndListedObjectsOnePerLine) {
    Json document = Json::object();
    document["format"] = "demo";
    document["version"] = 1;
    // These numbers are picked for their printed form: -0.0 keeps its sign, and 0.1f appears as
    // 0.1, where widening it to double would print 0.10000000149011612.
    document["points"] = Json::array({Json{{"position", {-0.0f, 0.1f}}}, Json{{"position", {1e6f, 300.0f}}}});
    document["empty"] = Json::array();
    const std::string text = LayOutDocument(document);
    // Fields keep the order they were added in; sorted by name, "empty" would come first.
    EXPECT_EQ(text,
              "{\n"
              "  \"format\": \"demo\",\n"
              "  \"version\": 1,\n"
              "  \"points\": [\n"
              "    {\"position\":[-0.0,0.1]},\n"
              "    {\"position\":[1e+06,300.0]}\n"
              "  ],\n"
              "  \"empty\": []\n"
              "}\n");
    // The layout must parse back to an equal document. Since -0.0 == 0.0, only the text comparison
    // above checks the sign.
    EXPECT_EQ(ParseJson(text).document, document);
}

TEST(JsonFile, SaveReplacesTheWholeFileAndLeavesNothingBeside) {
    TempFolder folder;
    // The old text is the longer one, so writing over it without truncating would leave its tail
    // behind.
    const std::string path = folder.Write("doc.json", "old and longer than the new text");
    EXPECT_EQ(WriteFileReplacing(path, "new"), "");
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(folder.Listing(), "doc.json\n");
}

TEST(JsonFile, FailedSavesSayWhyAndLeaveTheOldFile) {
    TempFolder folder;
    // In a folder that does not exist: nothing is created.
    EXPECT_EQ(WriteFileReplacing(folder.File("nowhere/doc.json"), "new"),
              "cannot be written: No such file or directory");
    // Over a folder: the folder stays, no temporary file is left.
    const std::string sub = folder.File("sub");
    // An assertion, because the next save only means something if the folder is there.
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    EXPECT_EQ(WriteFileReplacing(sub, "new"), "cannot be written: Is a directory");
    EXPECT_EQ(folder.Listing(), "sub\n");
}

// A file size limit stands in for a full disk: the write of the temporary file fails part-way.
TEST(JsonFile, SaveThatRunsOutOfSpaceKeepsTheOldFile) {
    TempFolder folder;
    const std::string old = "{\"kept\": true}\n";
    const std::string path = folder.Write("doc.json", old);
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit tight = saved;
    // Only the soft limit is lowered, so an ordinary process may raise it again. The old file is
    // written before this and is not affected.
    tight.rlim_cur = 64;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that can be reported.
    const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const std::string error = WriteFileReplacing(path, std::string(1000, 'x'));
    // The limit and the signal handling belong to the whole process, so both are put back before
    // the checks, which may themselves produce output.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(error, "cannot be written: File too large");
    EXPECT_EQ(ReadText(path), old);
    EXPECT_EQ(folder.Listing(), "doc.json\n");
}
}  // namespace
