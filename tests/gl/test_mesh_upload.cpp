// Mesh::Upload against the driver: fresh objects, buffer sizes from the counters and the vertex format.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "geometry/mesh.hpp"
#include "geometry/mesh_library.hpp"
#include "geometry/shapes.hpp"
#include "objects/render_object.hpp"
#include "support/gl_context.hpp"

namespace {
// Uploads meshes and reads the result back from the driver through the names stored in vao, vbo
// and ebo. Upload overwrites those names without deleting the old objects, so the tests that own a
// mesh free its objects themselves. For entries of the shared mesh library the deletion is instead
// expected from the code that replaces the entry.
class MeshUpload : public GlTest {
protected:
    // Starts at -1 because a failed query leaves the variable untouched; an unknown buffer is then
    // not mistaken for an empty one.
    static GLint BufferSize(GLuint buffer) {
        GLint size = -1;
        glGetNamedBufferParameteriv(buffer, GL_BUFFER_SIZE, &size);
        return size;
    }

    // The vertex array must be bound by the caller: the pointer query reads the bound one, while
    // the indexed queries take it by name. Upload leaves it bound, so calling this straight after
    // Upload is enough.
    static void ExpectVertexFormat(GLuint vao) {
        struct Expected {
            GLuint location;
            GLint components;
            uintptr_t offset;
        };
        // Tightly packed floats of 4 bytes: 3 components end at byte 12, 3 more at 24, and the
        // last 2 at 32, which is the stride.
        for (const Expected& e : {Expected{0, 3, 0}, Expected{1, 3, 12}, Expected{2, 2, 24}}) {
            GLint enabled = 0, size = 0, type = 0, normalized = -1, stride = 0;
            glGetVertexArrayIndexediv(vao, e.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            glGetVertexArrayIndexediv(vao, e.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
            glGetVertexArrayIndexediv(vao, e.location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
            glGetVertexArrayIndexediv(vao, e.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &normalized);
            glGetVertexArrayIndexediv(vao, e.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
            EXPECT_EQ(enabled, GL_TRUE) << "location " << e.location;
            EXPECT_EQ(size, e.components) << "location " << e.location;
            EXPECT_EQ(type, GL_FLOAT) << "location " << e.location;
            EXPECT_EQ(normalized, GL_FALSE) << "location " << e.location;
            EXPECT_EQ(stride, 32) << "location " << e.location;
            void* pointer = nullptr;
            glGetVertexAttribPointerv(e.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer), e.offset) << "location " << e.location;
        }
        GLint unused = -1;
        glGetVertexArrayIndexediv(vao, 3, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &unused);
        EXPECT_EQ(unused, GL_FALSE);
    }

    // The names in the mesh are not zeroed, so they are stale after this call.
    static void Delete(Mesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
};
}  // namespace

TEST_F(MeshUpload, SizesBuffersFromTheCountersAndDeclaresTheVertexFormat) {
    Mesh mesh = MakeCylinder(16, 32);
    mesh.Upload();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsVertexArray(mesh.vao));
    // 753 vertices of 32 bytes make 24096 bytes; the 3264 indices below take 4 bytes each, 13056
    // in all.
    EXPECT_EQ(BufferSize(mesh.vbo), 753 * 32);
    EXPECT_EQ(BufferSize(mesh.ebo), 3264 * 4);

    GLint bound = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), mesh.vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), mesh.vbo);
    GLint elementBuffer = 0;
    // The element buffer binding belongs to the vertex array, so it is asked of that object and
    // not of the context.
    glGetVertexArrayiv(mesh.vao, GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_EQ(static_cast<GLuint>(elementBuffer), mesh.ebo);
    ExpectVertexFormat(mesh.vao);

    // The vertex buffer holds the CPU array byte for byte.
    std::vector<Vertex> readBack(mesh.vertices.size());
    glGetNamedBufferSubData(mesh.vbo, 0, BufferSize(mesh.vbo), readBack.data());
    EXPECT_EQ(std::memcmp(readBack.data(), mesh.vertices.data(), readBack.size() * sizeof(Vertex)), 0);
    Delete(mesh);
}

// An upload replaces the objects the mesh named: the start-up upload of a built-in mesh is overwritten by its
// first draw's upload, and must not be lost. The driver may hand a deleted name out again at once, so an old
// name is either gone or one of the mesh's new ones.
TEST_F(MeshUpload, EveryUploadReplacesTheObjectsTheMeshHeld) {
    Mesh mesh = MakeIcosahedron();
    mesh.Upload();
    const GLuint first[3] = {mesh.vao, mesh.vbo, mesh.ebo};
    mesh.Upload();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsVertexArray(mesh.vao));
    EXPECT_EQ(BufferSize(mesh.vbo), mesh.vertexCount * 32);
    EXPECT_EQ(BufferSize(mesh.ebo), mesh.indexCount * 4);
    ExpectVertexFormat(mesh.vao);
    EXPECT_TRUE(!glIsVertexArray(first[0]) || first[0] == mesh.vao) << "the first vertex array is still alive";
    for (GLuint buffer : {first[1], first[2]})
        EXPECT_TRUE(!glIsBuffer(buffer) || buffer == mesh.vbo || buffer == mesh.ebo)
            << "buffer " << buffer << " of the first upload is still alive";
    Delete(mesh);
}

TEST_F(MeshUpload, EmptyMeshGetsEmptyBuffersAndStillDeclaresItsAttributes) {
    Mesh mesh;
    mesh.Upload();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_NE(mesh.vao, 0u);
    EXPECT_TRUE(glIsBuffer(mesh.vbo));
    EXPECT_TRUE(glIsBuffer(mesh.ebo));
    // Zero here is a real answer from the driver, since BufferSize would return -1 if the query
    // failed.
    EXPECT_EQ(BufferSize(mesh.vbo), 0);
    EXPECT_EQ(BufferSize(mesh.ebo), 0);
    ExpectVertexFormat(mesh.vao);
    Delete(mesh);
}

// A start-up upload that no draw released yet (a mesh the first scene never shows) is deleted when the entry
// is replaced, by a scene button's reset or by re-tessellation.
TEST_F(MeshUpload, ReplacingALibraryEntryDeletesItsUndrawnUpload) {
    struct Case {
        const char* name;
        int mesh;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*replace)();
    };
    const Case cases[] = {
        {"reset", 4, [] { ResetMeshes(); }},
        {"regeneration", 2, [] { RegenerateMesh(2, 8, 8, 0, 0); }},
    };
    for (const Case& c : cases) {
        ResetObjects();
        ResetMeshes();
        meshes[c.mesh].Upload();
        // The copy keeps the driver names, which the replacement sets to 0 in the library entry;
        // without it the deletion could not be checked.
        const Mesh uploaded = meshes[c.mesh];
        c.replace();
        EXPECT_EQ(meshes[c.mesh].vao, 0u) << c.name;
        EXPECT_EQ(meshes[c.mesh].vbo, 0u) << c.name;
        EXPECT_EQ(meshes[c.mesh].ebo, 0u) << c.name;
        EXPECT_FALSE(glIsVertexArray(uploaded.vao)) << c.name;
        EXPECT_FALSE(glIsBuffer(uploaded.vbo)) << c.name;
        EXPECT_FALSE(glIsBuffer(uploaded.ebo)) << c.name;
    }
    // The objects and meshes arrays are shared, so later tests must not see the regenerated entry.
    ResetObjects();
    ResetMeshes();
}
