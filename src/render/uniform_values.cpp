// Reading a program's uniforms back with glGetActiveUniform and glGetUniform*.
#include "render/uniform_values.hpp"

#include <cstdio>

namespace {
// Walks a program's active uniforms by index, finds each one's GLSL type in a fixed table, and
// takes from it how many numbers to read and whether they are floats or ints. ReadUniformValues
// does all the GL work and needs a current context; UniformValueLines later turns one record into
// text without touching GL. A uniform that has no location or whose type is not in the table keeps
// both value vectors empty, and inBlock tells the two cases apart when the text is made.
struct TypeInfo {
    GLenum type;
    const char* name;
    // Sizes the vector glGetUniform* writes into. The call takes no buffer length, so a count
    // below the type's real one would let the driver write past the end.
    int components;  // floats or ints to read
    bool integer;
    int columns;  // of a matrix, else 1
};

const TypeInfo TYPES[] = {
    {GL_FLOAT, "float", 1, false, 1},       {GL_FLOAT_VEC2, "vec2", 2, false, 1},
    {GL_FLOAT_VEC3, "vec3", 3, false, 1},   {GL_FLOAT_VEC4, "vec4", 4, false, 1},
    {GL_FLOAT_MAT2, "mat2", 4, false, 2},   {GL_FLOAT_MAT3, "mat3", 9, false, 3},
    {GL_FLOAT_MAT4, "mat4", 16, false, 4},  {GL_INT, "int", 1, true, 1},
    {GL_INT_VEC2, "ivec2", 2, true, 1},     {GL_INT_VEC3, "ivec3", 3, true, 1},
    {GL_INT_VEC4, "ivec4", 4, true, 1},     {GL_UNSIGNED_INT, "uint", 1, true, 1},
    {GL_BOOL, "bool", 1, true, 1},          {GL_BOOL_VEC2, "bvec2", 2, true, 1},
    {GL_BOOL_VEC3, "bvec3", 3, true, 1},    {GL_BOOL_VEC4, "bvec4", 4, true, 1},
    {GL_SAMPLER_2D, "sampler2D", 1, true, 1}, {GL_SAMPLER_2D_SHADOW, "sampler2DShadow", 1, true, 1},
    {GL_SAMPLER_3D, "sampler3D", 1, true, 1}, {GL_SAMPLER_CUBE, "samplerCube", 1, true, 1},
};

// Null for a type the table lacks, such as GL_FLOAT_MAT2x3; the uniform is then still listed, with
// its type number as text and no value.
const TypeInfo* FindType(GLenum type) {
    for (const TypeInfo& info : TYPES)
        if (info.type == type) return &info;
    return nullptr;
}

std::string Number(float value) {
    char text[32];
    // Four significant digits: 0.123456 becomes "0.1235" and 1234567 becomes "1.235e+06".
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}
}  // namespace

std::vector<UniformValue> ReadUniformValues(GLuint program) {
    std::vector<UniformValue> values;
    GLint count = 0, longestName = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longestName);
    // The longest length already counts the terminating null. A program without active uniforms
    // reports 0, and the buffer still gets one char.
    std::vector<char> name(static_cast<size_t>(longestName > 0 ? longestName : 1));
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length, &size, &type,
                           name.data());
        UniformValue value;
        // The length from the driver leaves out the terminating null, so the string gets the name
        // alone.
        value.name.assign(name.data(), static_cast<size_t>(length));
        value.arraySize = size;
        const TypeInfo* info = FindType(type);
        value.type = info ? info->name : "type " + std::to_string(type);
        value.columns = info ? info->columns : 1;
        const GLint location = glGetUniformLocation(program, value.name.c_str());
        // A member of a uniform block has location -1, and glGetUniform* cannot read a value
        // through that.
        value.inBlock = location < 0;
        if (info && location >= 0) {
            if (info->integer) {
                value.ints.resize(static_cast<size_t>(info->components));
                glGetUniformiv(program, location, value.ints.data());
            } else {
                value.floats.resize(static_cast<size_t>(info->components));
                glGetUniformfv(program, location, value.floats.data());
            }
        }
        values.push_back(value);
    }
    return values;
}

std::vector<std::string> UniformValueLines(const UniformValue& value) {
    if (value.inBlock) return {"(in a uniform block)"};
    if (!value.ints.empty()) {
        std::string line;
        for (int v : value.ints) line += (line.empty() ? "" : " ") + std::to_string(v);
        return {line};
    }
    if (value.floats.empty()) return {"(not read)"};
    // A mat3 has 9 floats in 3 columns, so 3 rows and three lines. A vec3 has columns 1, so 3 rows
    // that join into a single line. Element (column 1, row 2) of a mat4 is float 1 x 4 + 2 = 6.
    const size_t rows = value.floats.size() / static_cast<size_t>(value.columns);
    std::vector<std::string> lines;
    for (int column = 0; column < value.columns; ++column) {
        std::string line;
        for (size_t row = 0; row < rows; ++row)
            line += (row ? " " : "") + Number(value.floats[static_cast<size_t>(column) * rows + row]);
        lines.push_back(line);
    }
    return lines;
}
