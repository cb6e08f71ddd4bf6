// Bounded reads, parsing with positions, the one-item-per-line layout, and saving through a temporary file.
#include "json/json_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

#include "text/excerpt.hpp"

namespace {
// Moves JSON between disk and memory, reporting failures as text where an empty string means
// success. A load runs ReadWholeFile, then ParseJson with a RepeatedKeyCheck listening to the
// parser; a save takes finished text and puts it in place with a rename. System failures are
// worded from errno, so it must be read or saved before another call can change it.
std::string SystemError(int number) { return std::strerror(number); }

// "[json.exception.parse_error.101] parse error at ..." without the library's prefix.
std::string WithoutExceptionTag(const std::string& text) {
    const size_t end = text.find("] ");
    return text.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? text.substr(end + 2) : text;
}

// A broken bound stops the parse where it is found, before the document grows past it.
class BoundBroken : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Watches the parse: nesting depth, fields per object, string lengths and repeated keys (the library would
// keep the last of two).
class DocumentBounds {
public:
    bool operator()(int depth, nlohmann::detail::parse_event_t event, Json& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        const size_t level = static_cast<size_t>(depth);
        if (event == Event::object_start || event == Event::array_start) {
            if (depth >= MAX_DOCUMENT_DEPTH)
                throw BoundBroken("nests deeper than " + std::to_string(MAX_DOCUMENT_DEPTH) + " levels");
            if (event == Event::object_start) {
                keys.resize(level + 1);
                keys[level].clear();
            }
        } else if (event == Event::key) {
            const std::string& key = parsed.get_ref<const std::string&>();
            ExpectShortString(key);
            std::set<std::string>& seen = keys[level - 1];
            if (seen.size() == MAX_OBJECT_FIELDS)
                throw BoundBroken("has an object of more than " + std::to_string(MAX_OBJECT_FIELDS) + " fields");
            if (!seen.insert(key).second) throw BoundBroken("the key \"" + Excerpt(key) + "\" appears twice in one object");
        } else if (event == Event::value && parsed.is_string()) {
            ExpectShortString(parsed.get_ref<const std::string&>());
        }
        return true;
    }

private:
    static void ExpectShortString(const std::string& text) {
        if (text.size() > MAX_DOCUMENT_STRING_BYTES)
            throw BoundBroken("has a text of " + std::to_string(text.size()) + " bytes (at most " +
                              std::to_string(MAX_DOCUMENT_STRING_BYTES) + "): \"" + Excerpt(text) + "\"");
    }

    std::vector<std::set<std::string>> keys;  // the keys seen so far in each open object, by depth
};

std::string ReadWholeFile(const std::string& path, std::string& text) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return "cannot be read: " + SystemError(errno);
    if (S_ISDIR(status.st_mode)) return "is a folder, not a file";
    // Tested before the open, since opening a FIFO would wait for a writer.
    if (!S_ISREG(status.st_mode)) return "is not a regular file";
    if (static_cast<std::uintmax_t>(status.st_size) > MAX_DOCUMENT_BYTES)
        return "is larger than 1 MB (" + std::to_string(status.st_size) + " bytes)";
    std::ifstream file(path, std::ios::binary);
    if (!file) return "cannot be read: " + SystemError(errno);
    // The size is checked again on what is read: the file may have grown since.
    text.resize(MAX_DOCUMENT_BYTES + 1);
    // Asking for one byte over the limit is enough to detect a file that is too large without
    // reading the rest.
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    // A file shorter than the request sets the eof and fail bits, which is the normal case; only
    // bad means a read error.
    if (file.bad()) return "cannot be read: " + SystemError(errno);
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > MAX_DOCUMENT_BYTES) return "is larger than 1 MB";
    return "";
}

std::string LayOutValue(const Json& value) {
    // The empty test guards front(), which needs an element. The first element alone picks the
    // layout, so [1,2] stays on one line.
    if (!value.is_array() || value.empty() || !value.front().is_object()) return value.dump();
    std::string text = "[";
    for (size_t i = 0; i < value.size(); ++i) text += (i == 0 ? "\n    " : ",\n    ") + value[i].dump();
    return text + "\n  ]";
}

// write may take only part of the text, so the loop resumes after the bytes accepted; an
// interrupted call wrote nothing and is repeated. On failure errno is left for the caller.
bool WriteAll(int descriptor, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(descriptor, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

JsonRead ReadJsonFile(const std::string& path) {
    std::string text;
    const std::string error = ReadWholeFile(path, text);
    if (!error.empty()) return {Json(), error};
    return ParseJson(text);
}

JsonRead ParseJson(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return {Json(), "is empty"};
    // The parser takes a NUL byte for the end of its input and would ignore whatever follows it.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        return {Json(), "is not valid JSON: a NUL byte at byte " + std::to_string(nul + 1) + " (nothing may follow the document)"};
    DocumentBounds bounds;
    try {
        return {Json::parse(text, std::ref(bounds)), ""};
    } catch (const BoundBroken& broken) {
        return {Json(), broken.what()};
    } catch (const Json::exception& error) {
        // The library quotes the text it read last, which may be a whole long string.
        return {Json(), "is not valid JSON: " + Excerpt(WithoutExceptionTag(error.what()), MAX_QUOTED_BYTES * 2)};
    }
}

std::string LayOutDocument(const Json& document) {
    if (!document.is_object()) return document.dump() + "\n";
    std::string text = "{";
    bool first = true;
    for (const auto& field : document.items()) {
        text += first ? "\n  " : ",\n  ";
        // Dumping the key as a JSON value adds its quotes and escapes.
        text += Json(field.key()).dump() + ": " + LayOutValue(field.value());
        first = false;
    }
    return text + "\n}\n";
}

namespace {
// Links followed before a save gives up: a loop of links never ends otherwise.
constexpr int MAX_LINKS_FOLLOWED = 40;

// The file a save of `path` writes: the end of its chain of symbolic links (the links stay links), or `path`
// itself. A link may point to a file not made yet; the save then makes it.
bool FollowLinks(std::string& path, std::string& error) {
    for (int hops = 0; hops < MAX_LINKS_FOLLOWED; ++hops) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::string target(static_cast<size_t>(status.st_size) + 256, '\0');
        const ssize_t length = readlink(path.c_str(), &target[0], target.size());
        if (length < 0 || static_cast<size_t>(length) >= target.size()) {
            error = "cannot be written: its link cannot be read";
            return false;
        }
        target.resize(static_cast<size_t>(length));
        const size_t slash = path.find_last_of('/');
        path = target[0] == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
    }
    error = "cannot be written: more than " + std::to_string(MAX_LINKS_FOLLOWED) + " links in a row";
    return false;
}

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

// A file saved in this run, by where it is and what it is: an inode number alone is given again to the next
// file made once the first is deleted.
struct SavedFile {
    FileIdentity identity;
    std::string place;  // its whole path, every link resolved
};

std::string PlaceOf(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return "";
    std::string place(resolved);
    std::free(resolved);
    return place;
}

// Every file a save of this run wrote (an export must not write over one of them).
std::vector<SavedFile>& SavedFiles() {
    static std::vector<SavedFile> saved;
    return saved;
}

bool SavedThisRun(const std::string& path, const FileIdentity& identity) {
    const std::string place = PlaceOf(path);
    return std::any_of(SavedFiles().begin(), SavedFiles().end(), [&](const SavedFile& saved) {
        return saved.identity == identity && saved.place == place;
    });
}

// Gives the new file the old one's permissions, and its owner and group where this process may.
void KeepModeOf(const struct stat& old, int descriptor) {
    fchmod(descriptor, old.st_mode & 07777);
    if (old.st_uid != geteuid() || old.st_gid != getegid()) (void)!fchown(descriptor, old.st_uid, old.st_gid);
}

std::string WriteThroughTemporary(const std::string& path, const std::string& text) {
    struct stat old;
    const bool exists = stat(path.c_str(), &old) == 0;
    // A folder, a pipe or a device in the way would be replaced by a file (or never be written at all).
    if (exists && !S_ISREG(old.st_mode)) return "cannot be written: it is not a regular file";
    const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
    // A temporary file of the same name left by an earlier crash of this process id is ours to replace.
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) return "cannot be written: " + SystemError(errno);
    if (exists) KeepModeOf(old, descriptor);
    const bool written = WriteAll(descriptor, text) && fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = close(descriptor) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        unlink(temporary.c_str());
        return "cannot be written: " + SystemError(written ? closeError : writeError);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        return "cannot be written: " + SystemError(renameError);
    }
    return "";
}
}  // namespace

std::string WriteFileReplacing(const std::string& path, const std::string& text) {
    std::string target = path;
    std::string error;
    if (!FollowLinks(target, error)) return error;
    error = WriteThroughTemporary(target, text);
    if (error.empty())
        if (const std::optional<FileIdentity> saved = IdentityOf(target)) SavedFiles().push_back({*saved, PlaceOf(target)});
    return error;
}

std::string WriteExportReplacing(const std::string& path, const std::string& text, const std::string& documentPath) {
    if (const std::optional<FileIdentity> existing = IdentityOf(path)) {
        if (*existing == IdentityOf(documentPath))
            return "not exported: it is the document the export is made from; give the document another name";
        if (SavedThisRun(path, *existing))
            return "not exported: this program saved a document there; give the document another name";
    }
    return WriteFileReplacing(path, text);
}
