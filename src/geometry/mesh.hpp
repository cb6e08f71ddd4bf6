// The mesh record: interleaved vertices and 32-bit indices on the CPU, uploaded fresh before every draw.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "render/math.hpp"

// 32 bytes, tightly packed: the CPU array is copied byte for byte into the vertex buffer.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    float texCoord[2] = {0, 0};
};
static_assert(sizeof(Vertex) == 32, "Vertex must match the GPU vertex format");

constexpr int VERTEX_STRIDE = 32;

struct VertexAttribute {
    uint32_t location;
    uint32_t components;
    uint32_t type;
    bool normalized;
    int32_t offset;
};

extern const VertexAttribute vertexAttributes[3];

// Enables and points the three attributes of the vertex array and array buffer bound now at Vertex records.
void DeclareVertexAttributes();

// A run of consecutive indices: `count` of them from index `first` on.
struct IndexSpan {
    uint32_t first;
    uint32_t count;
};

struct Mesh;

// Draws a mesh in another way than a fresh upload of all of it and one draw of every index: runs of a copy
// kept on the GPU, or many copies at once.
class MeshDrawer {
public:
    virtual ~MeshDrawer() = default;
    // Draws with the current program; may leave a vertex array bound.
    virtual void Draw(GLenum primitive, Mesh& mesh) const = 0;
};

// Runs of the index buffer of a vertex array kept on the GPU from frame to frame: drawn with no upload, in one
// call.
class KeptSpans : public MeshDrawer {
public:
    KeptSpans(GLuint vertexArray, std::vector<IndexSpan> spans) : vertexArray(vertexArray), spans(std::move(spans)) {}
    void Draw(GLenum primitive, Mesh& mesh) const override;

    GLuint vertexArray = 0;
    std::vector<IndexSpan> spans;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;

    // Deletes the VAO, VBO and EBO the mesh names (if any), creates new ones, fills them and declares the
    // attributes.
    void Upload();
    // Uploads, binds the vertex array and draws every index as `primitive`; the caller releases afterwards.
    void UploadAndDraw(GLenum primitive);
    // Deletes the VAO, VBO and EBO and zeroes their names, so a second release deletes nothing. A mesh that
    // holds no names makes no GL call (CPU-only code may release without a context).
    void Release();
    void AppendVertex(const Vertex& v);
    void AppendIndex(uint32_t index);
};

// True when two corners are closer than 1e-5 (coincident corners only; collinear points are kept).
bool IsDegenerateTriangle(const Vec3& a, const Vec3& b, const Vec3& c);

// Appends the triangles of a (stacks + 1) x (slices + 1) vertex grid already in mesh.vertices.
void BuildGridIndices(int32_t stacks, int32_t slices, Mesh& mesh);
