// The kept terrain: one vertex array whose vertex buffer is refilled in place when the heights change and whose
// index buffer is laid out as [the grid's own triangles | the coarse blocks' triangles].
#include "scenes/final/kept_terrain.hpp"

#include "scenes/final/terrain_ground.hpp"

void KeptTerrain::Refresh(const Mesh& grid, const Mat4& gridModel, bool heightsChanged) {
    const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(grid.vertexCount) * VERTEX_STRIDE;
    if (vao == 0 || grid.vertexCount != vertexCount || grid.indices.size() != gridIndices.size()) {
        if (vao == 0) {
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ebo);
        }
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, grid.vertices.data(), GL_DYNAMIC_DRAW);
        DeclareVertexAttributes();
        vertexCount = grid.vertexCount;
        gridIndices = grid.indices;
        gridIndexCount = static_cast<uint32_t>(gridIndices.size());
        indexCapacity = 0;  // the grid's indices and the coarse ones go up below
        UploadCoarseIndices();
        glBindVertexArray(0);
    } else if (heightsChanged) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, grid.vertices.data());
    } else {
        return;
    }
    ++vertexUploads;
    const std::vector<Vec3> ground = GroundPoints(gridModel, grid);
    wet = WetQuadRuns(ground, GRID_QUADS_PER_SIDE);
    detail.SetGround(ground);
}

void KeptTerrain::Release() {
    if (vao == 0) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    *this = KeptTerrain();
}

void KeptTerrain::UpdateDetail(Vec3 eye, float fullDetailDistance, bool detailByDistance) {
    const bool changed = detailByDistance ? detail.Update(eye, fullDetailDistance) : detail.SetFullDetail();
    if (changed) UploadCoarseIndices();
}

// The coarse triangles go behind the grid's own; a buffer too small for them is made anew with room to spare.
void KeptTerrain::UploadCoarseIndices() {
    const std::vector<uint32_t>& coarse = detail.CoarseIndices();
    const size_t needed = gridIndexCount + coarse.size();
    glBindVertexArray(vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    if (needed > indexCapacity) {
        indexCapacity = gridIndexCount + 2 * coarse.size() + gridIndexCount / 4;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity * sizeof(uint32_t)), nullptr,
                     GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(gridIndexCount * sizeof(uint32_t)),
                        gridIndices.data());
    }
    if (!coarse.empty())
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(gridIndexCount * sizeof(uint32_t)),
                        static_cast<GLsizeiptr>(coarse.size() * sizeof(uint32_t)), coarse.data());
    glBindVertexArray(0);
    ++coarseUploads;
}

KeptSpans KeptTerrain::Ground(const std::vector<QuadRun>& view) const {
    return {vao, DetailSpans(view, detail, gridIndexCount)};
}

KeptSpans KeptTerrain::Water(const std::vector<QuadRun>& view, bool onlyWet, bool byDistance) const {
    if (byDistance)
        return {vao, onlyWet ? WaterDetailSpans(view, wet, detail, gridIndexCount) : DetailSpans(view, detail, gridIndexCount)};
    return {vao, onlyWet ? WaterSpans(view, wet, GRID_QUADS_PER_SIDE) : ViewSpans(view, GRID_QUADS_PER_SIDE)};
}
