// The active uniforms of a linked program with the values it holds now, read back from the driver: what a
// shader is actually given, as the "Shaders" window shows it.
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

struct UniformValue {
    std::string name;   // as the driver names it ("mvpMat", "lights[0]")
    std::string type;   // GLSL spelling: "float", "vec3", "mat4", "sampler2D", ...
    int arraySize = 1;  // the first element's value is read for an array
    int columns = 1;       // of a matrix
    bool inBlock = false;  // in a uniform block: no value of its own to read
    std::vector<float> floats;  // float, vec, mat types: column after column
    std::vector<int> ints;      // int, ivec, bool, bvec and sampler types (a sampler's texture unit)
};

// Every active uniform of program, in the driver's order.
std::vector<UniformValue> ReadUniformValues(GLuint program);

// The value as one short line ("0.25 0.5 0.75 1"); a matrix gives one line per column.
std::vector<std::string> UniformValueLines(const UniformValue& value);
