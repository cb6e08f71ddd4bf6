// The checks every document reader shares; each failure names the field by its path in the document.
#include "json/json_fields.hpp"

#include <cmath>
#include <sstream>

#include "text/excerpt.hpp"

namespace {
std::string Quoted(const std::string& text) { return "\"" + Excerpt(text) + "\""; }

// A value of the document as it reads in the file, cut to a readable length.
std::string Shown(const Json& value) { return Excerpt(value.dump()); }

// Default stream formatting keeps six significant digits, so 2500000 reads as 2.5e+06 in the
// message.
std::string Describe(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Name(const std::string& path) { return path.empty() ? "the document" : path; }
}  // namespace

// Json keeps insertion order, so these two fields come first in the saved file and whatever the
// caller adds follows them.
Json DocumentHeader(const char* format, int version) {
    Json header = Json::object();
    header["format"] = format;
    header["version"] = version;
    return header;
}

void ExpectHeader(const Json& document, const char* format, int version) {
    if (!document.is_object()) throw DocumentError("the file must hold one JSON object");
    const auto kind = document.find("format");
    if (kind == document.end()) throw DocumentError("missing field \"format\" (it should be " + Quoted(format) + ")");
    // The type test has to come first: get<std::string> on a number would throw the library's own
    // exception, which LoadDocument does not catch.
    if (!kind->is_string() || kind->get<std::string>() != format)
        throw DocumentError("\"format\" is " + Shown(*kind) + ": this is not a " + format + " file");
    const auto found = document.find("version");
    if (found == document.end()) throw DocumentError("missing field \"version\"");
    // A version written as 1.0 is refused too, since it parses as a float.
    if (!found->is_number_integer()) throw DocumentError("\"version\" must be a whole number");
    if (found->get<int64_t>() != version)
        throw DocumentError("version " + Shown(*found) + " is not known; this program reads version " +
                            std::to_string(version));
}

// Field order is free. When the whole document is checked, `names` must include "format" and
// "version", or they are reported as unknown.
void ExpectFields(const Json& value, const std::string& path, std::initializer_list<const char*> names) {
    if (!value.is_object()) throw DocumentError(Name(path) + " must be an object");
    // Missing fields are looked for first, so a misspelt name is reported as the missing field,
    // not as an unknown one.
    for (const char* name : names)
        if (!value.contains(name)) throw DocumentError(Name(path) + ": missing field " + Quoted(name));
    for (const auto& field : value.items()) {
        bool known = false;
        for (const char* name : names) known = known || field.key() == name;
        if (!known) throw DocumentError(Name(path) + ": unknown field " + Quoted(field.key()));
    }
}

// "points[3]" and "x" give "points[3].x"; at the top level the name stands alone.
std::string FieldPath(const std::string& path, const char* name) { return path.empty() ? name : path + "." + name; }

// Returns the same reference it was given, so nothing is copied; an empty list passes.
const Json& ExpectList(const Json& value, const std::string& path) {
    if (!value.is_array()) throw DocumentError(path + " must be a list");
    return value;
}

float ReadNumber(const Json& value, const std::string& path) {
    if (!value.is_number()) throw DocumentError(path + " must be a number");
    const float number = value.get<float>();
    if (std::isnan(number)) throw DocumentError(path + " is not a number");  // only a scene can hold one
    // Exactly 1e6 passes, while infinity fails here.
    if (!(std::fabs(number) <= MAX_DOCUMENT_NUMBER))
        throw DocumentError(path + " is " + Describe(number) + ", beyond ±1e6");
    return number;
}

// `out` needs room for `count` floats. A wrong length leaves it untouched, but a bad element
// throws after the earlier ones were stored.
void ReadNumbers(const Json& value, const std::string& path, float* out, size_t count) {
    if (!value.is_array() || value.size() != count)
        throw DocumentError(path + " must be a list of " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i) out[i] = ReadNumber(value[i], path + "[" + std::to_string(i) + "]");
}
