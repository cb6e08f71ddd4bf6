// Bounded reads, parsing with positions, the one-item-per-line layout, and saving through a temporary file.
#include "json/json_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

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

// Fails the parse on the second occurrence of a key within one object; the library would keep the last.
class RepeatedKeyCheck {
public:
    bool operator()(int depth, nlohmann::detail::parse_event_t event, Json& parsed) {
        using Event = nlohmann::detail::parse_event_t;
        const size_t level = static_cast<size_t>(depth);
        if (event == Event::object_start) {
            // Shrinking drops the sets of deeper objects already closed, and the clear empties
            // what a sibling left: in [{"a":1},{"a":2}] the second "a" is no repeat.
            keys.resize(level + 1);
            keys[level].clear();
        } else if (event == Event::key) {
            // A key is reported one level deeper than the start of its object: the root starts at
            // depth 0 and its keys arrive at depth 1.
            if (!keys[level - 1].insert(parsed.get<std::string>()).second) repeated = parsed.get<std::string>();
            return repeated.empty();
        }
        return true;
    }
    std::string repeated;

private:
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
    RepeatedKeyCheck check;
    try {
        // Passed by reference because the parser stores its callback by value; a copy would keep
        // `repeated` to itself.
        Json document = Json::parse(text, std::ref(check));
        // Returning false from the callback only discards values and the parse still completes, so
        // the refusal happens here. A syntax error elsewhere in the text throws first and is
        // reported instead.
        if (!check.repeated.empty()) return {Json(), "the key \"" + check.repeated + "\" appears twice in one object"};
        return {std::move(document), ""};
    } catch (const Json::exception& error) {
        return {Json(), "is not valid JSON: " + WithoutExceptionTag(error.what())};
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

std::string WriteFileReplacing(const std::string& path, const std::string& text) {
    // Staying in the same folder keeps the rename within one file system, where it can replace the
    // target atomically. The process id keeps two running programs off each other's temporary
    // file.
    const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
    // A temporary file of the same name left by an earlier crash of this process id is ours to replace.
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) return "cannot be written: " + SystemError(errno);
    // The data is flushed before the rename, or a crash could leave `path` naming a file whose
    // content never reached the disk.
    const bool written = WriteAll(descriptor, text) && fsync(descriptor) == 0;
    const int writeError = errno;
    // Closed even after a failed write, to free the descriptor; a failed close also counts as a
    // failed save.
    const bool closed = close(descriptor) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        unlink(temporary.c_str());
        return "cannot be written: " + SystemError(written ? closeError : writeError);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int renameError = errno;
        unlink(temporary.c_str());
        return "cannot be written: " + SystemError(renameError);
    }
    return "";
}
