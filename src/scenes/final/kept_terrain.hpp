// The terrain grid kept on the GPU between frames. Its 512 x 512 vertices are uploaded when the heights change,
// not before every pass; its index buffer holds the grid's own triangles followed by those of the blocks drawn
// at a coarser level, and is refilled only when the levels change. Each pass then draws runs of it.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "scenes/final/terrain_detail.hpp"
#include "scenes/final/terrain_spans.hpp"
#include "geometry/mesh.hpp"
#include "render/math.hpp"

class KeptTerrain {
public:
    // Uploads the grid's vertices when nothing is kept yet, when its size changed or when heightsChanged, and
    // then works out again where the ground stands. The GL context must be current.
    void Refresh(const Mesh& grid, const Mat4& gridModel, bool heightsChanged);
    // The blocks' levels for an eye at `eye` (world units); without detailByDistance every block at full
    // detail. Refills the coarse part of the index buffer when the levels changed.
    void UpdateDetail(Vec3 eye, float fullDetailDistance, bool detailByDistance);

    // The ground's quads in each row's view run, at their blocks' levels.
    KeptSpans Ground(const std::vector<QuadRun>& view) const;
    // The water's quads in each row's view run; with onlyWet only those that can be wet. With byDistance at the
    // ground's levels, else at full detail.
    KeptSpans Water(const std::vector<QuadRun>& view, bool onlyWet, bool byDistance) const;

    // Deletes the GL objects; the next Refresh makes them again (the GL context must be current).
    void Release();

    GLuint VertexArray() const { return vao; }
    const TerrainDetail& Detail() const { return detail; }
    // How often the vertices and the coarse indices were uploaded since the start.
    uint64_t VertexUploads() const { return vertexUploads; }
    uint64_t CoarseUploads() const { return coarseUploads; }

private:
    void UploadCoarseIndices();

    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    int32_t vertexCount = 0;
    uint32_t gridIndexCount = 0;
    size_t indexCapacity = 0;
    std::vector<uint32_t> gridIndices;
    std::vector<std::vector<QuadRun>> wet;
    TerrainDetail detail;
    uint64_t vertexUploads = 0;
    uint64_t coarseUploads = 0;
};
