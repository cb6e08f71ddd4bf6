// Documents on disk: what a read refuses before and while parsing, the one-item-per-line layout, and saves
// that replace a file whole or leave it as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "json/json_fields.hpp"
#include "json/json_file.hpp"
#include "support/hostile_documents.hpp"
#include "support/temp_folder.hpp"
#include "text/excerpt.hpp"

namespace {
// One row of the refusal table: the test passes make a fresh folder, reads the path it returns and
// compares the whole message with error, so the exact wording is under test. The name only labels
// a failing row.
struct BadRead {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get their
    // folder as an argument.
    std::string (*make)(const TempFolder& folder);  // returns the path to read
    const char* error;
};

// Valid JSON of exactly the given size: two brackets around bytes - 2 blanks, so 1048576 gives
// 1048574 blanks. Sizes below 2 would wrap the unsigned subtraction.
std::string Padded(size_t bytes) { return "[" + std::string(bytes - 2, ' ') + "]"; }

// The first rows fail on what the path leads to or on its size, the later ones on the text itself.
// The row with 1e39 depends on numbers being parsed as float: a double would hold that value,
// while a float ends near 3.4e38.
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
        // A folder per row, so that no file of an earlier row can influence a later one.
        TempFolder folder;
        const JsonRead read = ReadJsonFile(bad.make(folder));
        EXPECT_EQ(read.error, bad.error) << bad.name;
        // A refused read must also hand back a null document, so a caller cannot go on with a
        // half-parsed one.
        EXPECT_TRUE(read.document.is_null()) << bad.name;
    }
}

// The other side of the "one byte over 1 MB" and "repeated key" rows: the size limit is inclusive,
// and a key counts as repeated only within a single object.
TEST(JsonFile, ReadsAFileOfExactly1MbAndKeysRepeatedOnlyAcrossObjects) {
    TempFolder folder;
    const JsonRead full = ReadJsonFile(folder.Write("full.json", Padded(1024 * 1024)));
    EXPECT_EQ(full.error, "");
    EXPECT_TRUE(full.document.is_array());
    // The key "a" occurs four times here but once per object, nested and side by side, so a check
    // that kept one set of keys for the whole document would refuse this text.
    const JsonRead nested = ParseJson(R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})");
    EXPECT_EQ(nested.error, "");
    EXPECT_EQ(nested.document["b"][1]["a"], 2);
}

// Top-level fields take a line each, a list of objects takes a line per object without inner
// blanks, and an empty list stays on its field's line. The keys come out in the order they were
// added, not sorted.
TEST(JsonFile, LaysOutFieldsAndListedObjectsOnePerLine) {
    Json document = Json::object();
    document["format"] = "demo";
    document["version"] = 1;
    // Values whose text is easy to get wrong: -0.0 keeps its sign, 0.1f prints as 0.1 and not with
    // the digits a conversion to double would add, and 300.0 keeps its fraction.
    document["points"] = Json::array({Json{{"position", {-0.0f, 0.1f}}}, Json{{"position", {1e6f, 300.0f}}}});
    document["empty"] = Json::array();
    const std::string text = LayOutDocument(document);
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
    // The laid-out text must read back as an equal document. Since -0.0 equals 0.0 in a
    // comparison, the sign of zero is checked by the text above and not here.
    EXPECT_EQ(ParseJson(text).document, document);
}

TEST(JsonFile, SaveReplacesTheWholeFileAndLeavesNothingBeside) {
    TempFolder folder;
    // The old text is longer than the new one, so writing over it in place without cutting the
    // file would leave a visible tail.
    const std::string path = folder.Write("doc.json", "old and longer than the new text");
    EXPECT_EQ(WriteFileReplacing(path, "new"), "");
    EXPECT_EQ(ReadText(path), "new");
    // The listing has one name per line; a temporary file left behind by the save would show up as
    // a second line.
    EXPECT_EQ(folder.Listing(), "doc.json\n");
}

TEST(JsonFile, FailedSavesSayWhyAndLeaveTheOldFile) {
    TempFolder folder;
    // In a folder that does not exist: nothing is created.
    EXPECT_EQ(WriteFileReplacing(folder.File("nowhere/doc.json"), "new"),
              "cannot be written: No such file or directory");
    // Over a folder: the folder stays, no temporary file is left.
    const std::string sub = folder.File("sub");
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    EXPECT_EQ(WriteFileReplacing(sub, "new"), "cannot be written: it is not a regular file");
    // One listing covers both failures: neither "nowhere" nor a temporary file was created, and
    // the folder is still there.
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
    // Only the soft limit drops, so the process may raise it again afterwards. The 64 bytes are
    // enough for the 15 bytes of old text but cut off the 1000 bytes of the new one.
    tight.rlim_cur = 64;
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails instead with the error that reads "File too large".
    const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const std::string error = WriteFileReplacing(path, std::string(1000, 'x'));
    // Limit and signal handling belong to the whole process, so both are put back before the first
    // check, and the limit goes first so that no write can meet it with the signal active again.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(error, "cannot be written: File too large");
    EXPECT_EQ(ReadText(path), old);
    EXPECT_EQ(folder.Listing(), "doc.json\n");
}
}  // namespace

namespace {
// Each hostile file is refused with one short line that names the bound it broke.
TEST(JsonFile, RefusesDocumentsBeyondItsBoundsWithOneShortLine) {
    TempFolder folder;
    // Looks at the header and then accepts, so the reader itself raises no objection to any other
    // part of a document.
    const auto read = [](const Json& document) {
        ExpectHeader(document, "demo", 1);
        return true;
    };
    for (const HostileDocument& hostile : HostileDocuments("{\"format\": \"demo\", \"version\": 1}")) {
        std::string error;
        EXPECT_FALSE(LoadDocument(folder.Write("doc.json", hostile.text), read, error)) << hostile.name;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the file's path, a colon and a blank.
        EXPECT_EQ(error.rfind(folder.File("doc.json: "), 0), 0u) << hostile.name;
        EXPECT_NE(error.find(hostile.refusal), std::string::npos) << hostile.name << ": " << error;
        EXPECT_LE(error.size(), MAX_MESSAGE_BYTES) << hostile.name;
        EXPECT_EQ(error.find('\n'), std::string::npos) << hostile.name;
    }
}

TEST(JsonFile, TakesDocumentsRightAtItsBounds) {
    // As many closing as opening brackets, exactly at the depth limit. The next check wraps one
    // more pair around it, which makes 33 levels against the 32 named in the message.
    std::string deepest = Repeated("[", MAX_DOCUMENT_DEPTH) + std::string(MAX_DOCUMENT_DEPTH, ']');
    EXPECT_EQ(ParseJson(deepest).error, "");
    EXPECT_EQ(ParseJson("[" + deepest + "]").error, "nests deeper than 32 levels");
    std::string fields = "{";
    // The first field goes in without a comma and the object stays open, so the lines below can
    // close it at 64 fields or add a 65th. The keys must differ, or the repeated-key check would
    // refuse the text first.
    for (size_t i = 0; i < MAX_OBJECT_FIELDS; ++i) fields += (i ? ",\"" : "\"") + ShortKey(i) + "\":0";
    EXPECT_EQ(ParseJson(fields + "}").error, "");
    EXPECT_EQ(ParseJson(fields + ",\"one more\":0}").error, "has an object of more than 64 fields");
    const std::string longest(MAX_DOCUMENT_STRING_BYTES, 's');
    // The length limit holds for keys as well as values, so both are tried at 256 bytes; the line
    // below adds one byte to reach 257.
    EXPECT_EQ(ParseJson("{\"" + longest + "\": \"" + longest + "\"}").error, "");
    EXPECT_EQ(ParseJson("[\"" + longest + "s\"]").error.rfind("has a text of 257 bytes (at most 256)", 0), 0u);
    // Blanks after the document are no fault; anything else after it is.
    EXPECT_EQ(ParseJson("{}\n\n").error, "");
    EXPECT_EQ(ParseJson("{} x").error.rfind("is not valid JSON", 0), 0u);
}

// A link stays a link and its target gets the new text, wherever the link points (beside it, elsewhere, to a
// file not made yet); permissions stay as the user set them.
TEST(JsonFile, SaveWritesThroughLinksAndKeepsTheMode) {
    TempFolder folder;
    ASSERT_EQ(mkdir(folder.File("elsewhere").c_str(), 0755), 0);
    const std::string target = folder.Write("elsewhere/doc.json", "old");
    // An unusual mode, so that a new file put in place with default permissions would be noticed.
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    // A relative target counts from the folder that holds the link, not from the working
    // directory. The next link points to this one, so saving through it takes two steps to reach
    // the file.
    ASSERT_EQ(symlink("elsewhere/doc.json", folder.File("relative.json").c_str()), 0);
    ASSERT_EQ(symlink("relative.json", folder.File("chain.json").c_str()), 0);
    ASSERT_EQ(symlink(folder.File("elsewhere/new.json").c_str(), folder.File("dangling.json").c_str()), 0);

    for (const char* link : {"relative.json", "chain.json"}) {
        // The text includes the link's name, so the second round cannot pass on what the first one
        // wrote.
        EXPECT_EQ(WriteFileReplacing(folder.File(link), std::string("through ") + link), "") << link;
        struct stat status;
        // lstat describes the link itself, while the stat further down follows it to the target.
        // Replacing the link with a plain file would fail here.
        ASSERT_EQ(lstat(folder.File(link).c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << link << " is still a link";
        EXPECT_EQ(ReadText(target), std::string("through ") + link);
        ASSERT_EQ(stat(target.c_str(), &status), 0);
        // The mask drops the file type and keeps the permission bits together with setuid, setgid
        // and sticky.
        EXPECT_EQ(status.st_mode & 07777, 0600u) << link;
    }
    EXPECT_EQ(WriteFileReplacing(folder.File("dangling.json"), "made"), "");
    EXPECT_EQ(ReadText(folder.File("elsewhere/new.json")), "made");
    EXPECT_EQ(folder.Listing(), "chain.json\ndangling.json\nelsewhere\nrelative.json\n");

    // Two links that name each other never reach a file, so following them needs a bound; the
    // message gives it as 40.
    ASSERT_EQ(symlink("loop-b", folder.File("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", folder.File("loop-b").c_str()), 0);
    EXPECT_EQ(WriteFileReplacing(folder.File("loop-a"), "x"), "cannot be written: more than 40 links in a row");
}

// A pipe in the way is neither opened (a save would wait for a reader) nor replaced by a file.
TEST(JsonFile, SaveOverAPipeIsRefusedAndLeavesIt) {
    TempFolder folder;
    const std::string pipe = folder.File("doc.json");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_EQ(WriteFileReplacing(pipe, "new"), "cannot be written: it is not a regular file");
    struct stat status;
    // lstat neither opens the pipe nor follows links, so the check itself cannot block.
    ASSERT_EQ(lstat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// An export goes anywhere but over its own document (a document named "curves.svg" exports to "curves.svg")
// or over a file saved in this run, whatever name or link leads there.
TEST(JsonFile, ExportNeverWritesOverItsDocumentOrAFileSavedThisRun) {
    TempFolder folder;
    const std::string document = folder.File("curves.svg");
    ASSERT_EQ(WriteFileReplacing(document, "{\"the\": \"document\"}"), "");
    // The document was also saved in this run, so both refusals would fit; the one about the
    // export's own document has to win.
    const std::string refusedSelf = WriteExportReplacing(document, "<svg/>", document);
    EXPECT_EQ(refusedSelf, "not exported: it is the document the export is made from; give the document another name");
    ASSERT_EQ(symlink("curves.svg", folder.File("link.svg").c_str()), 0);
    // The name differs but the link leads to the document, so the comparison must be made on the
    // file that is reached.
    EXPECT_EQ(WriteExportReplacing(folder.File("link.svg"), "<svg/>", document), refusedSelf);

    const std::string track = folder.File("track.svg");
    ASSERT_EQ(WriteFileReplacing(track, "{\"a\": \"track\"}"), "");
    // The source document is a different one that does not exist, so the refusal can come only
    // from the earlier save to this path.
    EXPECT_EQ(WriteExportReplacing(track, "<svg/>", folder.File("other.json")),
              "not exported: this program saved a document there; give the document another name");
    EXPECT_EQ(ReadText(document), "{\"the\": \"document\"}");
    EXPECT_EQ(ReadText(track), "{\"a\": \"track\"}");

    // An existing file that is neither the document nor saved by the program may be replaced, so
    // exporting twice to one name keeps working.
    const std::string drawing = folder.Write("drawing.svg", "an old drawing");
    EXPECT_EQ(WriteExportReplacing(drawing, "<svg/>", document), "");
    EXPECT_EQ(ReadText(drawing), "<svg/>");
}
}  // namespace
