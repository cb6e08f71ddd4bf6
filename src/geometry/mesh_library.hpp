// The ten built-in meshes shared by every 3D scene and their reset.
#pragma once

#include <cstdint>

#include "geometry/mesh.hpp"

constexpr int MESH_COUNT = 10;

// The slots of `meshes`. The first six are the shapes the Model scene re-tessellates from its sliders.
constexpr int32_t PLANE_MESH = 0;
constexpr int32_t CUBE_MESH = 1;
constexpr int32_t SPHERE_MESH = 2;  // also the final scene's sun, moon, cars and track markers
constexpr int32_t CYLINDER_MESH = 3;
constexpr int32_t CONE_MESH = 4;
constexpr int32_t TORUS_MESH = 5;
constexpr int32_t ICOSAHEDRON_MESH = 6;
constexpr int32_t LIGHT_MARKER_MESH = 7;  // a cone of its own, so editing the Model cone leaves the marker alone
constexpr int32_t NOISE_GRID_MESH = 8;
constexpr int32_t TERRAIN_MESH = 9;

// The side of the large grid in vertices, and of the 512 x 512 float images laid on it (one pixel per vertex):
// the noise image, the grass image and the final scene's terrain.
constexpr int32_t IMAGE_SIZE = 512;
constexpr int32_t IMAGE_PIXELS = IMAGE_SIZE * IMAGE_SIZE;

// Built before main (CPU data only); indices into it are the RenderObject meshIndex values.
extern Mesh meshes[MESH_COUNT];

// The shape of slot PLANE_MESH to TORUS_MESH with the given tessellation (the angles are only the torus's);
// any later slot gives the torus.
Mesh MakeShapeMesh(int32_t slot, int32_t stacks, int32_t slices, float startAngle, float endAngle);

void BuildDefaultMeshes();
void ResetMeshes();
