// What the fuzz targets share: the input as text, and a failure that stops the run where libFuzzer (or the
// corpus replay) sees it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "json/json_fields.hpp"
#include "text/excerpt.hpp"

inline std::string InputText(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A broken promise of the code under test: print it and abort, which both libFuzzer and ctest report.
#define FUZZ_CHECK(condition)                                                               \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

// The bytes as a document read by `read` (which throws DocumentError), or nothing when refused; a refusal
// must be one line of bounded length, whatever the bytes.
template <typename Read>
auto ReadDocumentBytes(const uint8_t* data, size_t size, Read read) -> std::optional<decltype(read(Json()))> {
    const JsonRead file = ParseJson(InputText(data, size));
    std::string error = file.error;
    std::optional<decltype(read(Json()))> value;
    if (error.empty()) try {
            value = read(file.document);
        } catch (const DocumentError& fault) {
            error = fault.what();
        }
    FUZZ_CHECK(error.size() <= MAX_MESSAGE_BYTES);
    FUZZ_CHECK(error.find('\n') == std::string::npos);
    FUZZ_CHECK(value.has_value() == error.empty());
    return value;
}
