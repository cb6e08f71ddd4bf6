// The program's small JSON documents on disk: a bounded read, a parse that says where it failed, a layout
// people can read, and a save that never leaves a half-written file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Every number a document saves is a float, so numbers are held as floats: a float is written as the
// shortest text that reads back as the same bits. Fields keep the order they were written in.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

// Larger files are refused unread: no document of this program comes near it (a track is some 5 KB).
constexpr std::uintmax_t MAX_DOCUMENT_BYTES = 1024 * 1024;
// The shape of a document the reader takes, each far beyond what this program writes (4 levels, 5 fields, names
// of 13 bytes) and each bounding the work a hostile file can cause: deep nesting exhausts the stack of every
// recursive step (copy, dump, destruction), and the fields of one object are kept in order in a list, so a
// key is found by a walk along it and many keys load in quadratic time.
constexpr int MAX_DOCUMENT_DEPTH = 32;
constexpr size_t MAX_OBJECT_FIELDS = 64;
constexpr size_t MAX_DOCUMENT_STRING_BYTES = 256;

// A document read from disk, or the one line that says why there is none.
struct JsonRead {
    Json document;
    std::string error;  // empty when `document` holds the whole file
};

// Reads and parses `path`: a regular file of at most MAX_DOCUMENT_BYTES holding one JSON value and nothing
// after it, no deeper than MAX_DOCUMENT_DEPTH, no object with more than MAX_OBJECT_FIELDS fields or a key
// twice, no string longer than MAX_DOCUMENT_STRING_BYTES. A refusal names the limit it broke.
JsonRead ReadJsonFile(const std::string& path);
JsonRead ParseJson(const std::string& text);

// The document's fields one per line; lists of objects one object per line.
std::string LayOutDocument(const Json& document);

// Writes `text` to a new file beside `path` and renames it over `path`, so `path` holds either its old
// content or all of the new. A symbolic link stays a link: the file at its end is replaced. The new file
// keeps the old one's permissions (and owner and group where it may). Returns why it failed, or an empty
// string.
std::string WriteFileReplacing(const std::string& path, const std::string& text);

// The same for a file made from a document (a drawing of it): refused, leaving everything as it was, when
// `path` is the document `documentPath` itself or a file this program saved in this run.
std::string WriteExportReplacing(const std::string& path, const std::string& text, const std::string& documentPath);
