// The ten built-in meshes: built before main, restored by the scene buttons.
#include "geometry/mesh_library.hpp"

#include <utility>

#include "geometry/shapes.hpp"
#include "render/math.hpp"

Mesh meshes[MESH_COUNT];

namespace {
constexpr int32_t LARGE_GRID_CELLS = IMAGE_SIZE - 1;  // one vertex per image pixel

// The start-up geometry of entry `index` of `meshes`.
Mesh BuildDefaultMesh(int index) {
    switch (index) {
        case PLANE_MESH:
        case CUBE_MESH:
            return MakeShapeMesh(index, 1, 1, 0, 0);
        case SPHERE_MESH:
            return MakeShapeMesh(index, 32, 32, 0, 0);
        case CYLINDER_MESH:
        case CONE_MESH:
            return MakeShapeMesh(index, 16, 32, 0, 0);
        case TORUS_MESH:
            return MakeShapeMesh(index, 16, 32, 0, TWO_PI);
        case ICOSAHEDRON_MESH:
            return MakeIcosahedron();
        case LIGHT_MARKER_MESH:
            return MakeCone(16, 32);
        default:
            return MakePlane(LARGE_GRID_CELLS, LARGE_GRID_CELLS);
    }
}

// CPU work only: this runs during static initialisation, long before a GL context exists.
struct DefaultMeshBuilder {
    DefaultMeshBuilder() { BuildDefaultMeshes(); }
} defaultMeshBuilder;
}  // namespace

Mesh MakeShapeMesh(int32_t slot, int32_t stacks, int32_t slices, float startAngle, float endAngle) {
    switch (slot) {
        case PLANE_MESH:
            return MakePlane(stacks, slices);
        case CUBE_MESH:
            return MakeCube(stacks, slices);
        case SPHERE_MESH:
            return MakeSphere(stacks, slices);
        case CYLINDER_MESH:
            return MakeCylinder(stacks, slices);
        case CONE_MESH:
            return MakeCone(stacks, slices);
        default:
            return MakeTorus(stacks, slices, startAngle, endAngle);
    }
}

void BuildDefaultMeshes() {
    for (int i = 0; i < MESH_COUNT; ++i) meshes[i] = BuildDefaultMesh(i);
}

void ResetMeshes() {
    for (int i = 0; i < MESH_COUNT; ++i) {
        // Copy rather than move: the entry keeps its array storage, which the large planes reuse.
        const Mesh fresh = BuildDefaultMesh(i);
        meshes[i].Release();  // names of a start-up upload that was never drawn
        meshes[i] = fresh;
    }
}
