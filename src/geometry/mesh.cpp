// Mesh upload to fresh GL objects (replacing any it held), its draw and release, and the index builder shared by every grid-shaped shape.
#include "geometry/mesh.hpp"
#include "render/program_draws.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

// Drives the attribute set-up of every upload; the stride is VERTEX_STRIDE for all rows.
const VertexAttribute vertexAttributes[3] = {
    {0, 3, GL_FLOAT, false, 0},   // position
    {1, 3, GL_FLOAT, false, 12},  // normal
    {2, 2, GL_FLOAT, false, 24},  // texCoord
};

void Mesh::Upload() {
    Release();  // a start-up upload, or an earlier one nobody released, is replaced rather than lost
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);

    // Sizes come from the counters, which every producer keeps equal to the array sizes.
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, vertexCount * VERTEX_STRIDE, vertices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCount * static_cast<int32_t>(sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);

    DeclareVertexAttributes();
}

void DeclareVertexAttributes() {
    for (const VertexAttribute& a : vertexAttributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, static_cast<GLint>(a.components), a.type,
                              a.normalized ? GL_TRUE : GL_FALSE, VERTEX_STRIDE,
                              reinterpret_cast<const void*>(static_cast<intptr_t>(a.offset)));
    }
}

void Mesh::UploadAndDraw(GLenum primitive) {
    Upload();
    glBindVertexArray(vao);
    programDraws.NoteDraw();
    glDrawElements(primitive, indexCount, GL_UNSIGNED_INT, nullptr);
}

void KeptSpans::Draw(GLenum primitive, Mesh& /*mesh*/) const {
    const KeptSpans& kept = *this;
    glBindVertexArray(kept.vertexArray);
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    for (const IndexSpan& span : kept.spans) {
        counts.push_back(static_cast<GLsizei>(span.count));
        offsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(span.first) * sizeof(uint32_t)));
    }
    programDraws.NoteDraw();
    glMultiDrawElements(primitive, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                        static_cast<GLsizei>(kept.spans.size()));
}

void Mesh::Release() {
    if (vao == 0 && vbo == 0 && ebo == 0) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    vao = vbo = ebo = 0;
}

void Mesh::AppendVertex(const Vertex& v) {
    vertices.push_back(v);
    ++vertexCount;
}

void Mesh::AppendIndex(uint32_t index) {
    indices.push_back(index);
    ++indexCount;
}

namespace {
constexpr float DEGENERATE_DISTANCE = 1e-5f;

// Appends triangle (a, b, c) unless two of its corners coincide (poles and apexes collapse whole rows).
void AppendTriangleIfNotDegenerate(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const std::vector<Vertex>& v = mesh.vertices;
    if (IsDegenerateTriangle(v[a].position, v[b].position, v[c].position)) return;
    mesh.AppendIndex(a);
    mesh.AppendIndex(b);
    mesh.AppendIndex(c);
}
}  // namespace

bool IsDegenerateTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    return Distance(a, b) < DEGENERATE_DISTANCE || Distance(b, c) < DEGENERATE_DISTANCE ||
           Distance(c, a) < DEGENERATE_DISTANCE;
}

void BuildGridIndices(int32_t stacks, int32_t slices, Mesh& mesh) {
    if (stacks <= 0 || slices <= 0) return;
    // A caller that appended fewer vertices than the grid needs gets no triangles rather than a bad read.
    const int64_t gridVertices = static_cast<int64_t>(stacks + 1) * (slices + 1);
    if (static_cast<int64_t>(mesh.vertices.size()) < gridVertices) return;

    const uint32_t s = static_cast<uint32_t>(slices);
    for (uint32_t i = 0; i < static_cast<uint32_t>(stacks); ++i) {
        for (uint32_t j = 0; j < s; ++j) {
            const uint32_t k = i * (s + 1) + j;
            AppendTriangleIfNotDegenerate(mesh, k, k + 1, k + s + 2);
            AppendTriangleIfNotDegenerate(mesh, k + s + 2, k + s + 1, k);
        }
    }
}
