// The flat noise image on two triangles. Seen flat, the 512 x 512 grid is one textured square: its corners
// carry the texture's corners, and the texture coordinate is linear across the square, so two triangles show
// the same pixels as the grid's 522 000.
#pragma once

#include <cstdint>

#include "geometry/mesh.hpp"

// The square through the four corner vertices of a side x side vertex grid, split along the same diagonal as
// each of the grid's quads.
Mesh CornerSquare(const Mesh& grid, int32_t side);
