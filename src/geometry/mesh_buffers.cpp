// Kept buffers: made when the mesh's size is new, refilled with glBufferSubData otherwise.
#include "geometry/mesh_buffers.hpp"

// Draws a mesh from buffers that outlive the frame. The first call, or one whose vertex or index
// count differs from the stored pair, rebuilds all three objects by way of Release; any other call
// overwrites the vertices alone, so equal counts must mean equal indices.
void MeshBuffers::UploadAndDraw(const Mesh& mesh, GLenum primitive) {
    const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(mesh.vertexCount) * VERTEX_STRIDE;
    if (vao == 0 || mesh.vertexCount != vertexCount || mesh.indexCount != indexCount) {
        Release();
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, mesh.vertices.data(), GL_DYNAMIC_DRAW);
        glGenBuffers(1, &ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indexCount) * sizeof(uint32_t),
                     mesh.indices.data(), GL_STATIC_DRAW);
        DeclareVertexAttributes();
        vertexCount = mesh.vertexCount;
        indexCount = mesh.indexCount;
    } else {
        glBindVertexArray(vao);
        // The vertex array remembers its element buffer but not the array buffer binding, so vbo
        // is bound again before the refill.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, mesh.vertices.data());
    }
    glDrawElements(primitive, indexCount, GL_UNSIGNED_INT, nullptr);
}

void MeshBuffers::Release() {
    // vao stands for all three names: they are made and zeroed together.
    if (vao == 0) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    vao = vbo = ebo = 0;
    vertexCount = indexCount = 0;
}
