// The grid's corner vertices as a two-triangle square.
#include "scenes/noise/flat_square.hpp"

Mesh CornerSquare(const Mesh& grid, int32_t side) {
    const uint32_t last = static_cast<uint32_t>(side - 1);
    const uint32_t corners[4] = {0, last, last * static_cast<uint32_t>(side) + last, last * static_cast<uint32_t>(side)};
    Mesh square;
    for (uint32_t corner : corners) square.AppendVertex(grid.vertices[corner]);
    // Top-left, top-right, bottom-right, bottom-left: the grid's quads are (k00, k01, k11) and (k11, k10, k00).
    for (uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) square.AppendIndex(index);
    return square;
}
