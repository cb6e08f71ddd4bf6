// Checking the fields of a saved document before anything of it is used: a header with the kind of
// document and its version, exactly the expected fields, and numbers in a sane range.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "json/json_file.hpp"
#include "text/excerpt.hpp"

// A document that breaks one of its rules; what() is the one line shown to the user.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every saved coordinate, tangent and angle lies within ±MAX_DOCUMENT_NUMBER: beyond it the scenes'
// single-precision arithmetic (lengths, sample counts) stops meaning anything.
constexpr float MAX_DOCUMENT_NUMBER = 1e6f;

// Fields every document starts with: "format" names the kind of document, "version" its layout.
Json DocumentHeader(const char* format, int version);

// Throws unless `document` is an object whose "format" is `format` and whose "version" is `version`;
// checked first, so a document of another kind or version is named as such whatever else it holds.
void ExpectHeader(const Json& document, const char* format, int version);

// Throws unless `value` is an object with exactly the fields `names`. `path` names the object in messages
// ("points[3]"; empty for the document itself).
void ExpectFields(const Json& value, const std::string& path, std::initializer_list<const char*> names);

// The field `name` of an object that passed ExpectFields, with its path for messages.
std::string FieldPath(const std::string& path, const char* name);

// A list, or throws.
const Json& ExpectList(const Json& value, const std::string& path);

// A number within ±MAX_DOCUMENT_NUMBER, or throws.
float ReadNumber(const Json& value, const std::string& path);

// A list of exactly `count` numbers, each within ±MAX_DOCUMENT_NUMBER, into `out`; or throws.
void ReadNumbers(const Json& value, const std::string& path, float* out, size_t count);

// Reads the file `path` and makes a value of it with `read`, which throws DocumentError; on any failure
// returns a default value and sets `error` to "path: why". Nothing of a bad file gets out.
template <typename Read>
auto LoadDocument(const std::string& path, Read read, std::string& error) -> decltype(read(Json())) {
    const JsonRead file = ReadJsonFile(path);
    error.clear();
    if (!file.error.empty()) {
        error = ShownPath(path) + ": " + file.error;
        return {};
    }
    try {
        return read(file.document);
    } catch (const DocumentError& fault) {
        error = ShownPath(path) + ": " + fault.what();
        return {};
    }
}

// Saves `document` laid out one item per line, but only if `read` accepts it as a load would: a file
// that could not be loaded again is not written. Returns "path: why" on failure, or an empty string.
template <typename Read>
std::string SaveDocument(const std::string& path, const Json& document, Read read) {
    try {
        read(document);
    } catch (const DocumentError& fault) {
        return ShownPath(path) + ": not saved: " + fault.what();
    }
    const std::string error = WriteFileReplacing(path, LayOutDocument(document));
    return error.empty() ? "" : ShownPath(path) + ": " + error;
}
