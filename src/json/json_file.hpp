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

// Larger files are refused unread: no document of this program comes near it.
constexpr std::uintmax_t MAX_DOCUMENT_BYTES = 1024 * 1024;

// A document read from disk, or the one line that says why there is none.
struct JsonRead {
    Json document;
    std::string error;  // empty when `document` holds the whole file
};

// Reads and parses `path`: a regular file of at most MAX_DOCUMENT_BYTES holding one JSON value in which no
// object repeats a key.
JsonRead ReadJsonFile(const std::string& path);
JsonRead ParseJson(const std::string& text);

// The document's fields one per line; lists of objects one object per line.
std::string LayOutDocument(const Json& document);

// Writes `text` to a new file beside `path` and renames it over `path`, so `path` holds either its old
// content or all of the new. Returns why it failed, or an empty string.
std::string WriteFileReplacing(const std::string& path, const std::string& text);
