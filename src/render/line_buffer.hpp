// A short-lived vertex buffer of 3D points for drawing outlines with a line program.
#pragma once

#include <GL/glew.h>

#include <cstdint>

#include "render/math.hpp"

// Holds a vertex array whose attribute 0 is the given points (three floats each), and deletes both GL objects
// when it goes out of scope. Made, drawn and dropped within one frame.
class TemporaryLineBuffer {
public:
    TemporaryLineBuffer(const Vec3* points, int32_t count);
    // Records of `stride` bytes uploaded as they are, each starting with its point's three floats.
    TemporaryLineBuffer(const void* records, int32_t count, int32_t stride);
    ~TemporaryLineBuffer();
    TemporaryLineBuffer(const TemporaryLineBuffer&) = delete;
    TemporaryLineBuffer& operator=(const TemporaryLineBuffer&) = delete;

    // Binds the vertex array and draws every point as `mode` (GL_LINES, GL_LINE_LOOP, ...) with the current
    // program; the vertex array stays bound.
    void Draw(GLenum mode) const;

private:
    GLuint vao = 0;
    GLuint vbo = 0;
    int32_t count = 0;
};
