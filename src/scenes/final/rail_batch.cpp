// The rail batch: a vertex array with four vec3 attributes per vertex over one kept buffer.
#include "scenes/final/rail_batch.hpp"
#include "render/program_draws.hpp"

#include <cstring>

// Draws the rail vertices as lines from a buffer that outlives the frame. The GL objects are made
// on the first call, and a CPU copy of the last upload decides whether the data is sent again.
void RailBatch::Draw(const std::vector<RailVertex>& vertices) {
    if (vao == 0) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        for (GLuint attribute = 0; attribute < 4; ++attribute) {
            glEnableVertexAttribArray(attribute);
            glVertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, sizeof(RailVertex),
                                  reinterpret_cast<const void*>(attribute * sizeof(Vec3)));
        }
    }
    glBindVertexArray(vao);
    // Sizes are compared first so that memcmp stays within both arrays.
    const bool same = vertices.size() == kept.size() &&
                      std::memcmp(vertices.data(), kept.data(), vertices.size() * sizeof(RailVertex)) == 0;
    if (!same) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(RailVertex));
        // The buffer grows but never shrinks. With capacity 100, 60 vertices overwrite the front,
        // and the draw's count keeps the stale 40 out.
        if (vertices.size() > capacity) {
            glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_DYNAMIC_DRAW);
            capacity = vertices.size();
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices.data());
        }
        kept = vertices;
        ++uploads;
    }
    programDraws.NoteDraw();
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
}

// Resetting the whole object also clears the kept copy and capacity, which forces a full upload
// into the next buffer, and restarts the upload count.
void RailBatch::Release() {
    if (vao == 0) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    *this = RailBatch();
}
