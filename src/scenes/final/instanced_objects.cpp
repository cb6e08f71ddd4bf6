// One instanced draw for a group of objects: a per-instance buffer of matrices beside the mesh's own buffers.
#include "scenes/final/instanced_objects.hpp"

#include <cstdint>

#include "render/shader_program_table.hpp"
#include "render/program_draws.hpp"

namespace {
constexpr GLuint MODEL_LOCATION = 3;          // a mat4 takes four locations, one per column
// Follows directly on the model matrix, whose four columns occupy locations 3 to 6, so this one
// takes 7 to 10.
constexpr GLuint NORMAL_MATRIX_LOCATION = 7;
constexpr int FLOATS_PER_MATRIX = 16;
constexpr GLsizei INSTANCE_STRIDE = 2 * FLOATS_PER_MATRIX * sizeof(float);

void AppendMatrix(const Mat4& m, std::vector<float>& out) {
    const float* columns = &m[0][0];  // column-major, as the uniform upload sends it
    out.insert(out.end(), columns, columns + FLOATS_PER_MATRIX);
}

// Must run with the vertex array and the instance buffer both bound, since glVertexAttribPointer
// records the buffer bound at the call. For the normal matrix (location 7, byteOffset 64), column
// 2 becomes location 9 at byte 96 of each 128-byte record.
void DeclareMatrixAttribute(GLuint location, size_t byteOffset) {
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(location + column);
        glVertexAttribPointer(location + column, 4, GL_FLOAT, GL_FALSE, INSTANCE_STRIDE,
                              reinterpret_cast<const void*>(byteOffset + column * 4 * sizeof(float)));
        // Steps once per instance; with the default of 0 each vertex would read a different
        // record.
        glVertexAttribDivisor(location + column, 1);
    }
}
}  // namespace

InstancedObjects::InstancedObjects(const std::vector<RenderObject>& objects) {
    for (const RenderObject& object : objects) {
        AppendMatrix(object.model, matrices);
        AppendMatrix(object.normalMatrix, matrices);
    }
}

void InstancedObjects::Draw(GLenum primitive, Mesh& mesh) const {
    mesh.Upload();
    glBindVertexArray(mesh.vao);
    GLuint instances = 0;
    glGenBuffers(1, &instances);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(float)), matrices.data(),
                 GL_STREAM_DRAW);
    DeclareMatrixAttribute(MODEL_LOCATION, 0);
    DeclareMatrixAttribute(NORMAL_MATRIX_LOCATION, FLOATS_PER_MATRIX * sizeof(float));

    // The draw relies on the program the caller has made current and switches that one to its
    // instanced path.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    SetUniformIfPresent(static_cast<GLuint>(program), "instanced", 1);
    programDraws.NoteDraw();
    // Each object added 32 floats, so 96 floats give 3 instances.
    glDrawElementsInstanced(primitive, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(matrices.size() / (2 * FLOATS_PER_MATRIX)));
    // Uniforms persist in the program, so leaving this at 1 would make later ordinary draws read
    // instance attributes.
    SetUniformIfPresent(static_cast<GLuint>(program), "instanced", 0);
    glDeleteBuffers(1, &instances);
}

// Compares every object with the first. An empty list gives true without reaching front(), and a
// light is refused even when it is alone.
bool ShareOneDraw(const std::vector<RenderObject>& objects) {
    for (const RenderObject& o : objects) {
        const RenderObject& first = objects.front();
        const bool same = o.meshIndex == first.meshIndex && o.programIndex == first.programIndex &&
                          o.primitive == first.primitive && o.isLight == first.isLight && !o.isLight &&
                          o.toon == first.toon && o.fog == first.fog && o.dayCycle == first.dayCycle &&
                          o.color.x == first.color.x && o.color.y == first.color.y && o.color.z == first.color.z &&
                          o.color.w == first.color.w;
        if (!same) return false;
    }
    return true;
}
