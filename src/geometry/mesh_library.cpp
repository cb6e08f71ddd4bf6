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
        case 0:
            return MakePlane(1, 1);
        case 1:
            return MakeCube(1, 1);
        case 2:
            return MakeSphere(32, 32);
        case 3:
            return MakeCylinder(16, 32);
        case 4:
            return MakeCone(16, 32);
        case 5:
            return MakeTorus(16, 32, 0, TWO_PI);
        case 6:
            return MakeIcosahedron();
        case 7:
            return MakeCone(16, 32);  // the light marker, kept apart from the editable cone
        default:
            return MakePlane(LARGE_GRID_CELLS, LARGE_GRID_CELLS);
    }
}

// CPU work only: this runs during static initialisation, long before a GL context exists.
struct DefaultMeshBuilder {
    DefaultMeshBuilder() { BuildDefaultMeshes(); }
} defaultMeshBuilder;
}  // namespace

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
