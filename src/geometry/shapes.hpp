// Procedural shape generators; every shape is centred on the origin inside the box -0.5..0.5.
#pragma once

#include <cstdint>

#include "geometry/mesh.hpp"

Mesh MakePlane(int32_t stacks, int32_t slices);
Mesh MakeCube(int32_t stacks, int32_t slices);
Mesh MakeSphere(int32_t stacks, int32_t slices);
Mesh MakeTorus(int32_t stacks, int32_t slices, float startAngle, float endAngle);
Mesh MakeCylinder(int32_t stacks, int32_t slices);
Mesh MakeCone(int32_t stacks, int32_t slices);
Mesh MakeIcosahedron();
