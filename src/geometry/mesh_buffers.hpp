// GPU buffers kept from frame to frame for a large mesh whose vertices change every frame.
#pragma once

#include <GL/glew.h>

#include <cstdint>

#include "geometry/mesh.hpp"

// A vertex array with its vertex and index buffers, made once and refilled in place. A fresh 8 MiB buffer per
// frame makes the driver allocate and the kernel map (and zero) new pages every frame; refilling kept storage
// does neither. The indices are uploaded only when the mesh's size changes.
class MeshBuffers {
public:
    // Copies the mesh's vertices (and, when its counts changed, its indices) into the kept buffers, binds the
    // vertex array and draws every index as `primitive`. The vertex array stays bound.
    void UploadAndDraw(const Mesh& mesh, GLenum primitive);
    // Deletes the three objects (the context must be current); the next draw makes them again.
    void Release();

private:
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
};
