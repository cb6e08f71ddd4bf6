// Files made to break a document reader: each was once a crash, an abort, a freeze or a silent acceptance.
// The unit tests of the reader and of both "Load" buttons read them all.
#pragma once

#include <string>
#include <vector>

struct HostileDocument {
    const char* name;
    std::string text;
    std::string refusal;  // a part of the one line that refuses it
};

// Three letters or digits for i (62 * 62 * 62 keys, none repeated): 101 000 keys fit in under 1 MB.
inline std::string ShortKey(size_t i) {
    static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    return {LETTERS[i % 62], LETTERS[i / 62 % 62], LETTERS[i / 3844 % 62]};
}

inline std::string Repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// `valid` is a document the reader accepts; some of the files are made from it.
inline std::vector<HostileDocument> HostileDocuments(const std::string& valid) {
    std::string manyKeys = "{";
    for (size_t i = 0; i < 101000; ++i) manyKeys += (i ? ",\"" : "\"") + ShortKey(i) + "\":0";
    manyKeys += "}";
    return {
        {"100 000 levels of lists, then another key",
         "{\"format\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"k\": 1}",
         "nests deeper than 32 levels"},
        {"100 000 levels of objects", Repeated("{\"a\":", 100000) + "1" + std::string(100000, '}'),
         "nests deeper than 32 levels"},
        {"a field name of 30 000 bytes", "{\"" + std::string(30000, 'k') + "\": 1}",
         "has a text of 30000 bytes (at most 256)"},
        {"a string of 1 MB", "{\"format\": \"" + std::string(1000000, 'x') + "\"}",
         "has a text of 1000000 bytes (at most 256)"},
        {"an unterminated string of 500 000 bytes", "{\"format\": \"" + std::string(500000, 'x'),
         "is not valid JSON: parse error"},
        {"101 000 keys in one object", manyKeys, "has an object of more than 64 fields"},
        {"a valid document, a NUL byte and junk", valid + std::string(1, '\0') + "junk",
         "is not valid JSON: a NUL byte at byte " + std::to_string(valid.size() + 1)},
        {"a format of 250 bytes", "{\"format\": \"" + std::string(250, 'f') + "\"}", "... (252 bytes)"},
    };
}
