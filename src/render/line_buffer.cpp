// The temporary line buffer: upload on construction, delete on destruction.
#include "render/line_buffer.hpp"
#include "render/program_draws.hpp"

// Uploads points into a vertex array and buffer that live as long as the object, so it must be
// built, drawn and destroyed with the context current; Draw leaves its vertex array bound and the
// program to the caller.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "points are uploaded as packed float triples");

TemporaryLineBuffer::TemporaryLineBuffer(const Vec3* points, int32_t count)
    : TemporaryLineBuffer(points, count, sizeof(Vec3)) {}

TemporaryLineBuffer::TemporaryLineBuffer(const void* records, int32_t count, int32_t stride) : count(count) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * stride, records, GL_STATIC_DRAW);
    // Reads the first three floats of each record and skips the rest; plain points have stride 12,
    // so point 2 starts at byte 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

TemporaryLineBuffer::~TemporaryLineBuffer() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
}

void TemporaryLineBuffer::Draw(GLenum mode) const {
    glBindVertexArray(vao);
    programDraws.NoteDraw();
    glDrawArrays(mode, 0, count);
}
