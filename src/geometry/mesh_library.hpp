// The ten built-in meshes shared by every 3D scene and their reset.
#pragma once

#include <cstdint>

#include "geometry/mesh.hpp"

constexpr int MESH_COUNT = 10;

// The side of the large grid in vertices, and of the 512 x 512 float images laid on it (one pixel per vertex):
// the noise image, the grass image and the final scene's terrain.
constexpr int32_t IMAGE_SIZE = 512;
constexpr int32_t IMAGE_PIXELS = IMAGE_SIZE * IMAGE_SIZE;

// Built before main (CPU data only); indices into it are the RenderObject meshIndex values.
extern Mesh meshes[MESH_COUNT];

void BuildDefaultMeshes();
void ResetMeshes();
