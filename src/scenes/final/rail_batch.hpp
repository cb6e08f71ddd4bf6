// All rail pieces of the track in one vertex buffer, kept from frame to frame, drawn in one call.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "render/math.hpp"

// One end of a rail piece as the Track program's vertex stage reads it: the point on the track and the
// piece's frame (both ends of a piece carry the same frame).
struct RailVertex {
    Vec3 position;
    Vec3 front;
    Vec3 down;  // "final": the banked downward vector
    Vec3 left;
};
static_assert(sizeof(RailVertex) == 48, "four tightly packed vec3 attributes");

class RailBatch {
public:
    // Uploads the vertices when they differ from the kept ones and draws every pair as one line with the
    // current program. The vertex array stays bound.
    void Draw(const std::vector<RailVertex>& vertices);
    // Deletes the GL objects; the next Draw makes them again (the GL context must be current).
    void Release();
    GLuint VertexArray() const { return vao; }
    uint64_t Uploads() const { return uploads; }

private:
    GLuint vao = 0;
    GLuint vbo = 0;
    size_t capacity = 0;  // vertices the buffer holds
    std::vector<RailVertex> kept;
    uint64_t uploads = 0;
};
